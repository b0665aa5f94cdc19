// Upgrade steps that give an older book its print settings: the page-setup table and rows, the designs
// for pre-printed stationery and the report page rows of ymsz.
#include "bookadmin/store/mdlUpgrade.h"

#include "bookadmin/store/mdlUpgradeSteps.h"
#include "core/mdlDAO.h"

namespace mdlUpgrade {

using namespace detail;

namespace {

const QString kPageSetup = QStringLiteral("qp_va_PageSetup");

// The first layout of the voucher formats, made by step 23. Step 25 replaces the whole table with
// the model's, which has the sMainTitle column this one lacks; adding that name here would make
// step 25 take itself for done.
const char* const kSpecialFormatsColumns =
    "AutoID COUNTER; sFormatCode,sVoucherType TEXT(40);"
    "iMarginLeft,iMarginRight,iMarginUp,iMarginDown,iTextRowAmount INTEGER; byForeign BYTE";

// The order is that of the names array in pageSetupRow: here AbstractWidth 5, SumWidth 4,
// AmountWidth 2, SubjectCodeWidth 3, SubjectNameWidth 8, SettlementModeWidth 8 and
// ChequeNumberWidth 15. The book widths below follow the same order.
const QList<int> kVoucherWidths{5, 4, 2, 3, 8, 8, 15};
const QList<int> kBookWidths{30, 18, 12, 15, 40, 8, 15};

// A bare SET list without a WHERE, so each user decides which rows it reaches. It repeats the
// column defaults of kPrinterColumns, since those do not fill rows that exist already; the two
// should change together.
const QString kPrinterDefaults = QStringLiteral(
    "[sDeviceName]='', [byUseSpecialFormat]=0, [sSpecialFormat]='', [byPrintTableLine]=0, "
    "[iPrinterOffsetLeft]=0, [iPrinterOffsetTop]=0, [byColorPrinter]=0");

// Fills the seven font columns of one text kind. The prefix builds six of the names; the colour
// column is passed in full. Bold and underline go together, written as -1, the engine's True for a
// BIT column.
void addFontColumns(Row& row, const QString& prefix, const QString& colorColumn, const QString& font, int size,
                    bool boldUnderlined)
{
    row.text(prefix + QStringLiteral("FontName"), font)
        .num(prefix + QStringLiteral("FontSize"), size)
        .num(prefix + QStringLiteral("FontBold"), boldUnderlined ? -1 : 0)
        .num(prefix + QStringLiteral("FontItalic"), 0)
        .num(prefix + QStringLiteral("FontUnderline"), boldUnderlined ? -1 : 0)
        .num(prefix + QStringLiteral("FontStrikethrough"), 0)
        .num(colorColumn, 0);
}

// The model's rows copied with the book's own column names, so differing column orders do not matter.
void copyModelPageSetupRows(const QString& where)
{
    // The list comes from the book, so the model must have every column the book's table has at
    // that moment, while extra columns of the model are ignored. Columns added just before the
    // call are therefore copied as well.
    QStringList cols;
    for (const jet::Field& f : mdlDAO::GetFields(kPageSetup))
        cols << f.name;
    const QString list = bracketList(cols);
    // The model clause is appended after arg() has run, so a path that holds a percent sign and a
    // digit is not mistaken for a place marker.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [qp_va_PageSetup] (%1) SELECT %1 FROM [qp_va_PageSetup]").arg(list) +
                       inModel() + QStringLiteral(" WHERE ") + where);
}

bool pageSetupHasRow(const QString& cType)
{
    return mdlDAO::RecordExists(kPageSetup, QStringLiteral("[cType]=") + mdlDAO::QuoteSql(cType));
}

bool ymszHasRow(const QString& name)
{
    return mdlDAO::RecordExists(QStringLiteral("ymsz"), QStringLiteral("[name]=") + mdlDAO::QuoteSql(name));
}

} // namespace

namespace detail {

// The table as step 4 makes it. The width, line width and printer columns must stay out of this
// list: later steps test for them, and with AbstractWidth here, for example, step 5 would count as
// done and its seventeen rows would never be inserted. A cType key has room for 10 characters;
// "ZB_HSXMYE" takes 9.
const char* const kPageSetupColumns =
    "cType TEXT(10) NN; MainTitleFontName TEXT(20); MainTitleFontSize SINGLE;"
    "MainTitleFontBold,MainTitleFontItalic,MainTitleFontUnderline,MainTitleFontStrikethrough BIT;"
    "MainTitleFontColor LONG; AuxiTitleFontName TEXT(20); AuxiTitleFontSize SINGLE;"
    "AuxiTitleFontBold,AuxiTitleFontItalic,AuxiTitleFontUnderline,AuxiTitleFontStrikethrough BIT;"
    "AuxititleFontColor LONG; TextFontName TEXT(20); TextFontSize SINGLE;"
    "TextFontBold,TextFontItalic,TextFontUnderline,TextFontStrikethrough BIT; TextFontColor LONG;"
    "IsAutoShrinkTextFont BYTE; PaperSize SHORT; PaperOrientation BYTE; PaperOriginalWidth,PaperOriginalHeight LONG;"
    "PaperWidth,PaperHeight SHORT; IsUsePaperAvailableArea BYTE;"
    "SpecificWidth,SpecificHeight,UpMargin,DownMargin,LeftMargin,RightMargin,TextRowAmount,TextRowHeight SHORT;"
    "IsCutoutLine,IsAutoArrange,IsUseEmptyRowFill,IsPrintTotalPageNumber BYTE; Spare{1..5} TEXT(50)";

// A BYTE holds 0 to 255, which bounds every width.
const char* const kWidthColumns =
    "AbstractWidth,SumWidth,AmountWidth,SubjectCodeWidth,SubjectNameWidth,SettlementModeWidth,ChequeNumberWidth BYTE";

// The two offsets begin as whole numbers; step 25 turns them into SINGLE.
const char* const kPrinterColumns =
    "sDeviceName TEXT(100) ZL=''; byUseSpecialFormat BYTE =0; sSpecialFormat TEXT(40) ZL=''; byPrintTableLine BYTE =0;"
    "iPrinterOffsetLeft,iPrinterOffsetTop INTEGER =0; byColorPrinter BYTE =0";

// Builds a row for several steps that run at different stages of the table, so a column that may
// not exist yet is named only when the style asks for it. An account book differs from a voucher
// in its smaller text (9 against 10), its 30 text rows against 5, and in using the available paper
// area.
Row pageSetupRow(const QString& cType, const PageSetupStyle& style)
{
    Row row;
    row.text(QStringLiteral("cType"), cType);
    addFontColumns(row, QStringLiteral("MainTitle"), QStringLiteral("MainTitleFontColor"), style.mainTitleFont, 16, true);
    addFontColumns(row, QStringLiteral("AuxiTitle"), QStringLiteral("AuxiTitleFontColor"), QStringLiteral("宋体"), 12,
                   false);
    addFontColumns(row, QStringLiteral("Text"), QStringLiteral("TextFontColor"), QStringLiteral("宋体"),
                   style.accountBook ? 9 : 10, false);
    row.num(QStringLiteral("IsAutoShrinkTextFont"), 1)
        .num(QStringLiteral("PaperSize"), 9)
        .num(QStringLiteral("PaperOrientation"), 1)
        .num(QStringLiteral("PaperOriginalWidth"), 11904)
        .num(QStringLiteral("PaperOriginalHeight"), 16832)
        .num(QStringLiteral("PaperWidth"), 209)
        .num(QStringLiteral("PaperHeight"), 296)
        .num(QStringLiteral("IsUsePaperAvailableArea"), style.accountBook ? 1 : 0)
        .num(QStringLiteral("SpecificWidth"), 209)
        .num(QStringLiteral("SpecificHeight"), 100)
        .num(QStringLiteral("UpMargin"), 10)
        .num(QStringLiteral("DownMargin"), 10)
        .num(QStringLiteral("LeftMargin"), 10)
        .num(QStringLiteral("RightMargin"), 10)
        .num(QStringLiteral("TextRowAmount"), style.accountBook ? 30 : 5)
        .num(QStringLiteral("TextRowHeight"), 10)
        .num(QStringLiteral("IsCutoutLine"), 0)
        .num(QStringLiteral("IsAutoArrange"), 0)
        .num(QStringLiteral("IsUseEmptyRowFill"), 0)
        .num(QStringLiteral("IsPrintTotalPageNumber"), 0);
    // Without widths the seven columns are not named at all, which the rows of step 4 need, as the
    // columns arrive only with step 5. A list that is not empty must have all seven entries,
    // because the loop reads positions 0 to 6 without a check.
    if (!style.widths.isEmpty()) {
        static const char* const names[] = {"AbstractWidth",    "SumWidth",           "AmountWidth",
                                            "SubjectCodeWidth", "SubjectNameWidth",   "SettlementModeWidth",
                                            "ChequeNumberWidth"};
        for (int i = 0; i < 7; ++i)
            row.num(QString::fromLatin1(names[i]), style.widths.at(i));
    }
    // To be asked for only from step 18 on, when the column exists.
    if (style.tableLineWidth)
        row.num(QStringLiteral("TableLineWidth"), 1);
    // The five spare columns get the text "0"; with spares off they are left out of the row.
    if (style.spares) {
        for (int i = 1; i <= 5; ++i)
            row.text(QStringLiteral("Spare%1").arg(i), QStringLiteral("0"));
    }
    return row;
}

} // namespace detail

int CreatePageSetupTable()
{
    // The three rows are inserted without a look for existing ones. The test on the table is
    // enough, since table and rows come in one transaction.
    return runStep([] { return mdlDAO::TableExists(kPageSetup); },
                   [] {
                       createTable(kPageSetup, QString::fromLatin1(kPageSetupColumns));
                       insertRow(kPageSetup, pageSetupRow(QStringLiteral("Voucher"), {}));
                       insertRow(kPageSetup, pageSetupRow(QStringLiteral("Account"), {.accountBook = true}));
                       insertRow(kPageSetup, pageSetupRow(QStringLiteral("Jxc"), {}));
                   });
}

int AddPageSetupWidths()
{
    return runStep([] { return mdlDAO::FieldExists(kPageSetup, QStringLiteral("AbstractWidth")); },
                   [] {
                       // The columns come first because the rows below fill them. The rows of step
                       // 4 are not given widths here.
                       addColumns(kPageSetup, QString::fromLatin1(kWidthColumns));
                       for (const char* t : {"ZB_CGZZ", "ZB_WBZZ", "ZB_SLZZ", "ZB_SWZZ", "ZB_CGMX", "ZB_WBMX", "ZB_SLMX",
                                             "ZB_SWMX", "ZB_JDDL", "ZB_ZZYE", "ZB_PZHZ", "ZB_CGRJ", "ZB_WBRJ"})
                           insertRow(kPageSetup, pageSetupRow(QString::fromLatin1(t),
                                                              {.accountBook = true, .widths = kBookWidths}));
                       for (const char* t : {"PZ_JZ", "PZ_ZZ", "PZ_SK", "PZ_FK"})
                           insertRow(kPageSetup, pageSetupRow(QString::fromLatin1(t), {.widths = kVoucherWidths}));
                   });
}

int AddCashFlowPageRow()
{
    // This step adds a row and no column, so its test looks for the row by name.
    return runStep([] { return ymszHasRow(QStringLiteral("现金流量表")); },
                   [] { copyYmszRowFromCzrz(QStringLiteral("现金流量表"), QStringLiteral("现金流量表"), false); });
}

int AddTableLineWidth()
{
    return runStep([] { return mdlDAO::FieldExists(kPageSetup, QStringLiteral("TableLineWidth")); },
                   [] {
                       addColumns(kPageSetup, QStringLiteral("TableLineWidth BYTE =1"));
                       // The default of 1 serves only rows added from now on; the rows already in
                       // the table are brought to the same value here. RowHeight in step 20 needs
                       // its UPDATE for the same reason.
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET [TableLineWidth]=1"));
                   });
}

int AddRowHeight()
{
    return runStep([] { return mdlDAO::FieldExists(QStringLiteral("ymsz"), QStringLiteral("RowHeight")); },
                   [] {
                       addColumns(QStringLiteral("ymsz"), QStringLiteral("RowHeight SINGLE =0.61"));
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [ymsz] SET [RowHeight]=0.61"));
                   });
}

int AddItemBookPageRows()
{
    // Testing one of the two rows is enough, as both are inserted in one transaction.
    return runStep([] { return pageSetupHasRow(QStringLiteral("ZB_HSXMYE")); },
                   [] {
                       for (const char* t : {"ZB_HSXMYE", "ZB_HSXMMX"})
                           insertRow(kPageSetup, pageSetupRow(QString::fromLatin1(t), {.accountBook = true,
                                                                                      .widths = kBookWidths,
                                                                                      .tableLineWidth = true}));
                   });
}

int AddPrinterSettings()
{
    return runStep([] { return mdlDAO::FieldExists(kPageSetup, QStringLiteral("sDeviceName")); },
                   [] {
                       addColumns(kPageSetup, QString::fromLatin1(kPrinterColumns));
                       // Runs over all rows, so those that are not replaced below have printer
                       // settings too.
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET ") + kPrinterDefaults);
                       // The rows PZ_JZ, PZ_ZZ, PZ_SK and PZ_FK of step 5 give way to the model's,
                       // and whatever a user had set in them goes with them. The printer columns
                       // have to exist by now, because the copy takes its column list from the
                       // book's table.
                       mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [qp_va_PageSetup] WHERE Left([cType],3)='PZ_'"));
                       copyModelPageSetupRows(QStringLiteral("Left([cType],3)='PZ_'"));
                       createTable(QStringLiteral("va_PageSetup_Special"), QString::fromLatin1(kSpecialFormatsColumns));
                       createPrimaryKey(QStringLiteral("va_PageSetup_Special"), QStringLiteral("pkAutoID"),
                                        {QStringLiteral("AutoID")});
                       // AutoID is left out so that the counter numbers the rows itself; reading
                       // them in AutoID order keeps the model's sequence.
                       const QString cols = QStringLiteral("[sFormatCode], [sVoucherType], [iMarginLeft], [iMarginRight], "
                                                           "[iMarginUp], [iMarginDown], [iTextRowAmount], [byForeign]");
                       mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [va_PageSetup_Special] (%1) SELECT %1 FROM "
                                                         "[va_PageSetup_Special]")
                                              .arg(cols) +
                                          inModel() + QStringLiteral(" ORDER BY [AutoID]"));
                   },
                   {.modelTables = {kPageSetup, QStringLiteral("va_PageSetup_Special")}});
}

int ReloadSpecialVoucherFormats()
{
    return runStep(
        [] { return mdlDAO::FieldExists(QStringLiteral("va_PageSetup_Special"), QStringLiteral("sMainTitle")); },
        [] {
            // The column moves to the end of the table when its type changes. Copies from the
            // model are not disturbed by that, as they name their columns.
            ChangeColumnType(kPageSetup, QStringLiteral("iPrinterOffsetLeft"), QStringLiteral("SINGLE"), false);
            ChangeColumnType(kPageSetup, QStringLiteral("iPrinterOffsetTop"), QStringLiteral("SINGLE"), false);
            // SELECT INTO creates its target and fails when the table exists, so the old one is
            // dropped first. It brings columns and rows but no indexes, so the primary key of step
            // 23 is not carried over.
            mdlDAO::DropTable(QStringLiteral("va_PageSetup_Special"));
            mdlDAO::ExecuteSql(QStringLiteral("SELECT * INTO [va_PageSetup_Special] FROM [va_PageSetup_Special_bak]") +
                               inModel());
            mdlDAO::RefreshTableDefs();
        },
        {.modelTables = {QStringLiteral("va_PageSetup_Special_bak")}});
}

// Has no test for the step as a whole and decides for each of the two page types, so it goes
// through them on every run of the chain. It is also the one step here that asks for no
// transaction.
int RefreshReportPageRows()
{
    return runStep(nullptr,
                   [] {
                       for (const char* t : {"ZB_WL", "ZB_ZLFX"}) {
                           const QString cType = QString::fromLatin1(t);
                           // When the row is there, printer defaults go to rows whose sDeviceName
                           // is still Null, whatever their type. The update leaves an empty text
                           // there, so a second pass finds nothing and a chosen printer is kept.
                           // When the row is missing, it comes from the model.
                           if (pageSetupHasRow(cType))
                               mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET ") + kPrinterDefaults +
                                                  QStringLiteral(" WHERE [sDeviceName] IS NULL"));
                           else
                               copyModelPageSetupRows(QStringLiteral("[cType]=") + mdlDAO::QuoteSql(cType));
                       }
                   },
                   {.transaction = false, .modelTables = {kPageSetup}});
}

int LoadSpecialBookFormats()
{
    return runStep([] { return mdlDAO::TableExists(QStringLiteral("ac_PageSetup_Special")); },
                   [] {
                       // SELECT INTO creates the table along with its rows, so its presence shows
                       // that the step was done.
                       mdlDAO::ExecuteSql(QStringLiteral("SELECT * INTO [ac_PageSetup_Special] FROM "
                                                         "[ac_PageSetup_Special_bak]") +
                                          inModel());
                       mdlDAO::RefreshTableDefs();
                       const std::pair<const char*, const char*> formats[] = {
                           {"ZB_CGZZ", "立信-TR201"}, {"ZB_ZZYE", "立信-TR202"}, {"ZB_CGMX", "立信-TR211"},
                           {"ZB_SLMX", "立信-TR221"}, {"ZB_JDDL", "立信-TR231"}, {"ZB_CGRJ", "立信-TR211"}};
                       // Needs the sSpecialFormat column of step 23. The format names hold Chinese
                       // characters and are read as UTF-8, while the type keys are plain ASCII. A
                       // type without a row is passed over, since the UPDATE then matches nothing.
                       for (const auto& [type, format] : formats)
                           mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET [sSpecialFormat]=%1 WHERE "
                                                             "[cType]=%2")
                                                  .arg(mdlDAO::QuoteSql(QString::fromUtf8(format)),
                                                       mdlDAO::QuoteSql(QString::fromLatin1(type))));
                       // Without a WHERE this reaches every row, voucher rows included, and takes
                       // back the underline that pageSetupRow gives to main titles.
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qp_va_PageSetup] SET [MainTitleFontUnderline]=0"));
                   },
                   {.modelTables = {QStringLiteral("ac_PageSetup_Special_bak")}});
}

int AddDepreciationSummaryRow()
{
    // The row's name is the only mark of this step, as with step 34 below, so renaming such a row
    // in ymsz would bring a second one at the next run.
    return runStep([] { return ymszHasRow(QStringLiteral("GDZC_zjhzb")); },
                   [] { copyYmszRowFromCzrz(QStringLiteral("GDZC_zjhzb"), QStringLiteral("固定资产折旧汇总表"), true); });
}

int AddAssetChangeListRow()
{
    return runStep([] { return ymszHasRow(QStringLiteral("GDZC_bdqkmxb")); },
                   [] {
                       copyYmszRowFromCzrz(QStringLiteral("GDZC_bdqkmxb"), QStringLiteral("固定资产变动情况明细表"),
                                           true);
                   });
}

} // namespace mdlUpgrade
