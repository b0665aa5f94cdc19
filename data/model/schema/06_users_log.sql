-- The operators' rights in this book and the operation log.
-- The rights x27 to x36 come with the upgrade chain.
-- Every TEXT and MEMO column accepts the empty text; BIT columns are NOT NULL DEFAULT 0.

-- one row per user who may open the book, with a flag per right
CREATE TABLE [xyyhglk] (
    [UserName] TEXT(50),
    [UserPID] TEXT(50),
    [x0] BIT NOT NULL DEFAULT 0,
    [x1] BIT NOT NULL DEFAULT 0,
    [x2] BIT NOT NULL DEFAULT 0,
    [x3] BIT NOT NULL DEFAULT 0,
    [x4] BIT NOT NULL DEFAULT 0,
    [x5] BIT NOT NULL DEFAULT 0,
    [x6] BIT NOT NULL DEFAULT 0,
    [x7] BIT NOT NULL DEFAULT 0,
    [x8] BIT NOT NULL DEFAULT 0,
    [x9] BIT NOT NULL DEFAULT 0,
    [x10] BIT NOT NULL DEFAULT 0,
    [x11] BIT NOT NULL DEFAULT 0,
    [x12] BIT NOT NULL DEFAULT 0,
    [x13] BIT NOT NULL DEFAULT 0,
    [x14] BIT NOT NULL DEFAULT 0,
    [x15] BIT NOT NULL DEFAULT 0,
    [x16] BIT NOT NULL DEFAULT 0,
    [x17] BIT NOT NULL DEFAULT 0,
    [x18] BIT NOT NULL DEFAULT 0,
    [x19] BIT NOT NULL DEFAULT 0,
    [x20] BIT NOT NULL DEFAULT 0,
    [x21] BIT NOT NULL DEFAULT 0,
    [x22] BIT NOT NULL DEFAULT 0,
    [x23] BIT NOT NULL DEFAULT 0,
    [x24] BIT NOT NULL DEFAULT 0,
    [x25] BIT NOT NULL DEFAULT 0,
    [x26] BIT NOT NULL DEFAULT 0
);

-- the operation log, at most 5001 rows
CREATE TABLE [SOperationLog] (
    [FUser] TEXT(50),
    [FAction] TEXT(255),
    [FDate] DATETIME,
    [FTime] DATETIME
);
