-- Book set-up lists: voucher words, currencies and rates, settlement methods, summary phrases.
-- Every TEXT and MEMO column accepts the empty text; BIT columns are NOT NULL DEFAULT 0.

-- voucher words with the last number used in each month and the default word
CREATE TABLE [m4box] (
    [lb] TEXT(50),
    [pzlbmc] TEXT(50),
    [pzlbsx] TEXT(50),
    [pzh1] LONG DEFAULT 0,
    [pzh2] LONG DEFAULT 0,
    [pzh3] LONG DEFAULT 0,
    [pzh4] LONG DEFAULT 0,
    [pzh5] LONG DEFAULT 0,
    [pzh6] LONG DEFAULT 0,
    [pzh7] LONG DEFAULT 0,
    [pzh8] LONG DEFAULT 0,
    [pzh9] LONG DEFAULT 0,
    [pzh10] LONG DEFAULT 0,
    [pzh11] LONG DEFAULT 0,
    [pzh12] LONG DEFAULT 0,
    [tcbj] BIT NOT NULL DEFAULT 0
);

-- currencies; the first row is the home currency; huilv1…huilv12 the month's rate, huilv13 the year opening
CREATE TABLE [bibie] (
    [bbdm] TEXT(50),
    [biming] TEXT(50),
    [huilv1] TEXT(50),
    [huilv2] TEXT(50),
    [huilv3] TEXT(50),
    [huilv4] TEXT(50),
    [huilv5] TEXT(50),
    [huilv6] TEXT(50),
    [huilv7] TEXT(50),
    [huilv8] TEXT(50),
    [huilv9] TEXT(50),
    [huilv10] TEXT(50),
    [huilv11] TEXT(50),
    [huilv12] TEXT(50),
    [huilv13] TEXT(50),
    [zsfs] TEXT(50)
);

-- settlement methods
CREATE TABLE [xjsfs] (
    [x1] TEXT(50)
);

-- summary phrases offered in voucher entry
CREATE TABLE [qpyk] (
    [zy] TEXT(50)
);
