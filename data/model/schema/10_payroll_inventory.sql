-- Staff categories of the payroll and stock-change types of the inventory module.
-- Every TEXT and MEMO column accepts the empty text; BIT columns are NOT NULL DEFAULT 0.

-- staff categories
CREATE TABLE [zylb] (
    [zylbmc] TEXT(50)
);

-- stock-change types of other stock-ins and stock-outs: 1 stock-in, 2 stock-out
CREATE TABLE [kcbdlxb] (
    [mc] TEXT(50),
    [crklx] LONG
);
