-- Voucher fascicules, the closing log and the automatic transfer definitions.
-- The formula columns of zzmx and the user items of zztable come with the upgrade chain.
-- Every TEXT and MEMO column accepts the empty text; BIT columns are NOT NULL DEFAULT 0.

-- voucher fascicules per month and word
CREATE TABLE [pzfc] (
    [Ue] TEXT(50),
    [Pzlb] TEXT(50),
    [Pzcs] LONG,
    [Pzqsh] TEXT(50),
    [Pzzzh] TEXT(50),
    [Sfqrfc] BIT NOT NULL DEFAULT 0
);

-- one row per month closed in the current year
CREATE TABLE [jzmessage1] (
    [jzyf] TEXT(50),
    [jztime] TEXT(50),
    [jzman] TEXT(50)
);

-- automatic transfer definitions
CREATE TABLE [zztable] (
    [Zzname] TEXT(50),
    [Zzlb] TEXT(50),
    [Zzzy] TEXT(120)
);

-- lines of the automatic transfer definitions
CREATE TABLE [zzmx] (
    [zzname] TEXT(50),
    [kmid] TEXT(50),
    [hsxm] TEXT(50),
    [debit] TEXT(50),
    [credit] TEXT(50),
    [persent] TEXT(50)
);
