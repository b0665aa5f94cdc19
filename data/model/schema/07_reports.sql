-- Page settings of the grid reports and the rows of the cash-flow statement.
-- The row height comes with the upgrade chain.
-- Every TEXT and MEMO column accepts the empty text; BIT columns are NOT NULL DEFAULT 0.

-- page settings per grid report, keyed by name; lengths in centimetres
CREATE TABLE [ymsz] (
    [name] TEXT(50),
    [tablename] TEXT(50),
    [left] SINGLE,
    [right] SINGLE,
    [up] SINGLE,
    [down] SINGLE,
    [check1] BIT NOT NULL DEFAULT 0,
    [check2] BIT NOT NULL DEFAULT 0,
    [check3] BIT NOT NULL DEFAULT 0,
    [called] BIT NOT NULL DEFAULT 0,
    [fontname] TEXT(50),
    [fontsize] SINGLE,
    [fontbold] BIT NOT NULL DEFAULT 0,
    [fontitalic] BIT NOT NULL DEFAULT 0,
    [fontunderline] BIT NOT NULL DEFAULT 0,
    [fontstrikethru] BIT NOT NULL DEFAULT 0,
    [color] LONG DEFAULT 0,
    [Tfontname] TEXT(50),
    [Tfontsize] SINGLE,
    [Tfontbold] BIT NOT NULL DEFAULT 0,
    [Tfontitalic] BIT NOT NULL DEFAULT 0,
    [Tfontunderline] BIT NOT NULL DEFAULT 0,
    [Tfontstrikethru] BIT NOT NULL DEFAULT 0,
    [Tcolor] TEXT(50),
    [optcminch] BIT NOT NULL DEFAULT 0
);

-- cash-flow statement lines of every layout: Dm the industry number or 0 and a two-digit line number, Mc the line item, Hc the printed line number
CREATE TABLE [现金流量表] (
    [Dm] TEXT(50),
    [Mc] TEXT(100),
    [Hc] TEXT(50)
);
