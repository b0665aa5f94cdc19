-- Auxiliary item categories and the item tables of the fixed categories.
-- The supplier table, the regions and the further customer and staff columns come with the upgrade chain.
-- Every TEXT and MEMO column accepts the empty text; BIT columns are NOT NULL DEFAULT 0.

-- auxiliary item categories with their icon code (6 suppliers, 2 customers, 3 departments, 1 staff, 4 user-defined)
CREATE TABLE [leibie] (
    [lb] TEXT(50),
    [icon] TEXT(50)
);

-- customers (before the split: customers and suppliers)
CREATE TABLE [kehu] (
    [dm] TEXT(50),
    [mc] TEXT(100),
    [dz] TEXT(100),
    [yb] TEXT(50),
    [dh] TEXT(50),
    [lxr] TEXT(50),
    [zzsswdjh] TEXT(50),
    [zzskhyhjzh] TEXT(50)
);

-- departments
CREATE TABLE [bumen] (
    [bmdm] TEXT(50),
    [bmmc] TEXT(50)
);

-- staff; payroll adds one column per wage item
CREATE TABLE [zhiyuan] (
    [职员代码] TEXT(50),
    [职员姓名] TEXT(50),
    [部门代码] TEXT(50),
    [部门] TEXT(50),
    [职员类别] TEXT(50),
    [性别] TEXT(50),
    [出生日期] TEXT(50),
    [文化程度] TEXT(50),
    [住址] TEXT(50),
    [电话] TEXT(50),
    [职务] TEXT(50),
    [入职日期] TEXT(50),
    [离职日期] TEXT(50)
);

-- labels under which the item filter offers the columns of the item tables
CREATE TABLE [traslate] (
    [chinese] TEXT(50),
    [english] TEXT(50)
);
