// Upgrade steps that give an older book the inventory module's tables and columns, and the conversion
// of its opening stock into cost layers.
#include "bookadmin/store/mdlUpgrade.h"

#include "bookadmin/store/mdlUpgradeSteps.h"
#include "inventory/costing/JxcCosting.h"
#include "inventory/store/KvJxc.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

namespace mdlUpgrade {

using namespace detail;

namespace {

const char* const kWarehouses = "CKDM TEXT(50) NN; CKMC TEXT(50) NN; CKDZ TEXT(50) ZL=''";

const char* const kItems =
    "CHDM TEXT(50) NN; CHMC TEXT(60) NN; CHLB TEXT(50) NN; CHLBMC TEXT(50) NN; CHGGXH TEXT(50) ZL='';"
    "CHJLDW TEXT(50) NN; CHJJFS TEXT(10) NN; CHZDKC,CHZGKC,CHJHDJ,CHXSJ TEXT(50) ZL='0'; CHSFXS BIT;"
    "CHXSSRKM,CHXSCBKM,CHXXSEKM TEXT(50) ZL=''";

// CHLBBM{1..6} stands for six columns, CHLBBM1 to CHLBBM6. CHLBDYKM starts without room for an
// empty text; step 14 gives the column a type that allows it.
const char* const kItemCategories =
    "CHLBDM TEXT(50) NN; CHLBMC TEXT(50) NN; CHLBSJBM TEXT(50) ZL=''; CHLBDYKM TEXT(50) NN;"
    "CHLBBM{1..6} TEXT(50) ZL='0'";

// One text serves both jxcGCZB and jxcGCZB1, so a column added here goes to both. Columns that
// later steps add, such as numJzcb and Edition, stay out of it: with numJzcb here, step 28 would
// find its test already met.
const char* const kDocumentHeaders =
    "ID LONG =0; SMALLID LONG =0; DH TEXT(50) NN; DJLX TEXT(50) NN; FPLX LONG =0; CGFY BIT;"
    "FSRQ TEXT(50) NN; DHRQ TEXT(50) ZL=''; KJQJ LONG =0; YDH,FPH,GYS,CKA,CKB,ZY TEXT(50) ZL='';"
    "JKHJ,ZZSHJ,ZHJ,FK TEXT(50) ZL='0'; BB TEXT(50) ZL=''; HVLV TEXT(50) ZL='0'; PZLX,PZH,JSRA,ZDR TEXT(50) ZL='';"
    "GZBJ BIT; JZBJ BIT; SSKQX TEXT(50) ZL=''; BM TEXT(50) ZL=''; JHDID LONG =0; YFJE,WFJE,FKJE TEXT(50) ZL='0';"
    "SKBJ LONG =0; DDZZ BIT; HX BIT; HEXIAO,PH,KJKM TEXT(50) ZL=''";

const char* const kDocumentLines =
    "DH TEXT(50) NN; DJLX TEXT(50) NN; KJQJ BYTE =0; SXH INTEGER =0; YDDH,HWDM,DW TEXT(50) ZL='';"
    "YDHSL,SL,SLV,DJ,HSDJ,JE,ZZSE,CGFY TEXT(50) ZL='0'; CYKM,CBKM TEXT(50) ZL=''; XJ TEXT(50) ZL='0';"
    "PC INTEGER =0; SH TEXT(50) ZL='0'; JHDID LONG =0; ISOVER BIT; SSSL,OLDSL,DANJIA,QIAN TEXT(50) ZL='0'";

// JS and JZ are texts while the movement columns are numbers; addBatchItemBalances reads both
// through Val before it divides them.
const char* const kStockBalances =
    "CHDM TEXT(20) NN; CKDM TEXT(10) NN; BB TEXT(10) ZL=''; CYLV DOUBLE =0; SRCY,FCCY,JCCY CURRENCY =0;"
    "JS,JZ TEXT(50) ZL='0'; JW CURRENCY =0; JSYDEBIT DOUBLE =0; JFYDEBIT,JWYDEBIT CURRENCY =0;"
    "JSYCREDIT DOUBLE =0; JFYCREDIT,JWYCREDIT CURRENCY =0; JSDEBIT DOUBLE =0; JFDEBIT,JWDEBIT CURRENCY =0;"
    "JSCREDIT DOUBLE =0; JFCREDIT,JWCREDIT CURRENCY =0";

// ConvertOpeningStock reads this table's first row: SFQYJXC for whether the module was started,
// BEGINYEAR and BEGINUE for when, BM1 for the length of a first-level category code and CHDJXSWS
// for the price decimals.
const char* const kModuleSettings =
    "BM{1..6} TEXT(50) ZL='0'; BMJS TEXT(50) ZL=''; BMCD{1..6} TEXT(50) ZL='0'; CHDJXSWS,CHSLXSWS,BMBM TEXT(50) ZL='';"
    "SFJHZW BIT; NSXZ BIT; BEGINYEAR,BEGINUE TEXT(50) ZL=''; SFQYJXC BIT; SL TEXT(50) ZL='0'";

const char* const kDictionary = "F1,F2,F3 TEXT(50); F4 LONG =0";

// FSRQ holds a plain month number as text, "1" to "13", and is compared as text, so "01" would not
// find the layers of "1". PC is the one column that may be left out of an insert; it then becomes
// an empty text.
const char* const kCostLayers = "CHDM,CKDM,SL,DJ,JE,FSRQ TEXT(50) NN; PC TEXT(50) ZL=''";

// Its texts take the widest a text column can: a name or summary longer than 50 characters is printed
// whole rather than failing the print.
const char* const kPrintBuffer =
    "sType,ID,DH,DJLX,FPLX,SXH,SMALLID,GYS,KH,ZY,CKA,CKB,JSRA,ZDR,BM,FPH,KJKM,FSRQ,JKHJ,ZZSHJ,ZHJ,YFJE,WFJE,FKJE,YDH "
    "TEXT(255) ZL=''; GZBJ BIT; HWDM,YDHSL,SL,SLV,DJ,HSDJ,JE,ZZSE,CGFY,XJ,PC,OLDSL,DANJIA,QIAN TEXT(255) ZL='';"
    "HX BIT; DDZZ BIT; OLDJE,STAMP,STIME,GYSMC,KHMC,BMMC,JSRAMC,CKAMC,CKBMC,HWMC,GGXH,DW,LS{1..8} TEXT(255) ZL='';"
    "LS9 BIT; LS10 BIT; KMMC,HSXML,HSXMDM,FKFS,FKLY TEXT(255) ZL=''";

// Splits on the comma alone and trims nothing, so a blank after a comma in the list would become
// part of a column name.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// The same bracketed list names the target and the source columns, so their order in the two
// databases does not matter; the brackets are needed because names such as left and right are also
// functions of the engine. Nothing here looks for rows already present: only the step's own test
// keeps them from being inserted twice.
void copyModelReportRows()
{
    const QStringList cols = names("name,tablename,left,right,up,down,check1,check2,check3,called,fontname,fontbold,"
                                   "fontsize,fontitalic,fontstrikethru,color,fontunderline,Tfontname,Tfontsize,"
                                   "Tfontbold,Tfontunderline,Tfontstrikethru,Tcolor,Tfontitalic,optcminch");
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [ymsz] (%1) SELECT %1 FROM [ymsz]").arg(bracketList(cols)) +
                       inModel() +
                       QStringLiteral(" WHERE [name] IN ('frminputinitializedate', 'frmreport', 'frmshowmx', "
                                      "'frmshezhichlb', 'frmshezhichdm', 'frmshezhicfdd')"));
}

// Any number other than 0 counts as on, so a flag kept as -1 and one kept as 1 read alike. A Null
// or a missing value is off.
bool isOn(const QVariant& flag)
{
    return flag.isValid() && !flag.isNull() && vb::Val(flag) != 0;
}

// The unit price written with the module's price decimals (empty text when the setting is unusable).
QString priceText(double value, const QVariant& decimalsSetting)
{
    const QString setting = vb::Trim(vb::CStr(decimalsSetting));
    bool ok = false;
    const int decimals = setting.toInt(&ok);
    // An empty setting, one that is not a whole number, or one outside 0 to 9 gives the empty text
    // instead of a price with guessed decimals.
    if (!ok || decimals < 0 || decimals > 9)
        return QString();
    // With 2 decimals the pattern is "#0.00" and 12.5 becomes "12.50"; with 0 decimals it stays
    // "#0", without a trailing point.
    QString pattern = QStringLiteral("#0");
    if (decimals > 0)
        pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return vb::Format(value, pattern);
}

// Copies layers inside the one table under a new month and leaves the source rows as they are. An
// empty whereMonth copies every row, which is right only while the table holds a single month; the
// caller's first copy relies on that, and the later ones name the month. A second call with the
// same arguments would double the layers.
void copyCostLayers(const QString& newMonth, const QString& whereMonth)
{
    QString sql = QStringLiteral("INSERT INTO [jxckcgcb] ([fsrq], [chdm], [sl], [dj], [je], [ckdm], [pc]) "
                                 "SELECT %1, [chdm], [sl], [dj], [je], [ckdm], [pc] FROM [jxckcgcb]")
                      .arg(mdlDAO::QuoteSql(newMonth));
    if (!whereMonth.isEmpty())
        sql += QStringLiteral(" WHERE [fsrq]=") + mdlDAO::QuoteSql(whereMonth);
    mdlDAO::ExecuteSql(sql);
}

// Opening stock was kept as J00 documents; each line becomes a cost layer of month P.
void moveOpeningDocuments(const QString& month, bool startedThisYear)
{
    // In a J00 line hwdm carries the item and dh the warehouse, which is why dh goes to ckdm
    // below.
    auto lines = mdlDAO::OpenRecordset(
        QStringLiteral("select hwdm,dh,sl,dj,je,pc from jxcgcfb where djlx='J00'"));
    bool any = false;
    for (; !lines->eof(); lines->moveNext()) {
        any = true;
        // Val gives 0 for an empty text too, so a line whose three figures were never filled in
        // also counts as zero.
        const bool zero = vb::Val(lines->field(2)) == 0 && vb::Val(lines->field(3)) == 0 &&
                          vb::Val(lines->field(4)) == 0;
        Row row;
        row.set(QStringLiteral("chdm"), sqlLiteral(lines->field(0)))
            .set(QStringLiteral("ckdm"), sqlLiteral(lines->field(1)));
        // A zero line of a book started this year gets plain "0" texts instead of its stored
        // values, which may be empty. In the other cases the stored values go over unchanged, pc
        // included.
        if (startedThisYear && zero) {
            row.text(QStringLiteral("sl"), QStringLiteral("0"))
                .text(QStringLiteral("dj"), QStringLiteral("0"))
                .text(QStringLiteral("je"), QStringLiteral("0"))
                .text(QStringLiteral("pc"), QStringLiteral("0"));
        } else {
            row.set(QStringLiteral("sl"), sqlLiteral(lines->field(2)))
                .set(QStringLiteral("dj"), sqlLiteral(lines->field(3)))
                .set(QStringLiteral("je"), sqlLiteral(lines->field(4)))
                .set(QStringLiteral("pc"), sqlLiteral(lines->field(5)));
        }
        row.text(QStringLiteral("fsrq"), month);
        insertRow(QStringLiteral("jxckcgcb"), row);
    }
    // The recordset is closed before the rows it reads are deleted.
    lines->close();
    // The documents go only after their lines have become layers, so nothing counts the opening
    // stock twice. When there was no J00 line, no header is deleted either.
    if (any) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J00'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb] WHERE [djlx]='J00'"));
    }
}

// Items costed by batch (F03, F04) keep their balances as cost layers.
void addBatchItemBalances(const QString& month, const QVariant& priceDecimals)
{
    // Called only for a started book. Each jxckcyeb row of such an item, one for each warehouse it
    // has a balance in, gives one layer.
    auto items = mdlDAO::OpenRecordset(
        QStringLiteral("select chdm from cunhuodaima where (chjjfs='F03' or chjjfs='F04')"));
    for (; !items->eof(); items->moveNext()) {
        const QString chdm = vb::CStr(items->field(0));
        auto bal = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm], [js], [jz] FROM [jxckcyeb] WHERE [chdm]=") +
                                         mdlDAO::QuoteSql(chdm));
        for (; !bal->eof(); bal->moveNext()) {
            const double js = vb::Val(bal->field(1));
            // The price is worked out, not read: JZ 100 over JS 8 with 2 decimals gives "12.50". A
            // JS of 0 gives "0" and avoids the division.
            const QString price = js != 0 ? priceText(vb::Val(bal->field(2)) / js, priceDecimals) : QStringLiteral("0");
            Row row;
            row.text(QStringLiteral("chdm"), chdm)
                .set(QStringLiteral("ckdm"), sqlLiteral(bal->field(0)))
                .set(QStringLiteral("sl"), sqlLiteral(bal->field(1)))
                .text(QStringLiteral("dj"), price)
                .set(QStringLiteral("je"), sqlLiteral(bal->field(2)))
                .text(QStringLiteral("fsrq"), month);
            insertRow(QStringLiteral("jxckcgcb"), row);
        }
        bal->close();
    }
    items->close();
}

} // namespace

int UpgradeInventoryTables()
{
    // The warehouse table stands for the whole step. Being created in the same transaction as the
    // rest, it cannot be there without the other tables and the model's rows.
    return runStep([] { return mdlDAO::TableExists(QStringLiteral("Cangkudingyi")); },
                   [] {
                       createTable(QStringLiteral("Cangkudingyi"), QString::fromLatin1(kWarehouses));
                       createPrimaryKey(QStringLiteral("Cangkudingyi"), QStringLiteral("CkdyPK"), {QStringLiteral("CKDM")});
                       createTable(QStringLiteral("Cunhuodaima"), QString::fromLatin1(kItems));
                       createPrimaryKey(QStringLiteral("Cunhuodaima"), QStringLiteral("ChdmPK"), {QStringLiteral("CHDM")});
                       createTable(QStringLiteral("Cunhuoleibie"), QString::fromLatin1(kItemCategories));
                       for (const char* t : {"jxcGCZB", "jxcGCZB1"})
                           createTable(QString::fromLatin1(t), QString::fromLatin1(kDocumentHeaders));
                       for (const char* t : {"jxcGCFB", "jxcGCFB1"})
                           createTable(QString::fromLatin1(t), QString::fromLatin1(kDocumentLines));
                       for (const char* t : {"jxcKCYEB", "jxcKCYEB1"})
                           createTable(QString::fromLatin1(t), QString::fromLatin1(kStockBalances));
                       createTable(QStringLiteral("jxcInitialize"), QString::fromLatin1(kModuleSettings));
                       createTable(QStringLiteral("kvJxc"), QString::fromLatin1(kDictionary));
                       // Source and target differ only in case, which the engine ignores; the
                       // clause from inModel() is what makes the SELECT read the model database
                       // and not the new, empty table.
                       mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [kvJxc] ([F1], [F2], [F3], [F4]) "
                                                         "SELECT [F1], [F2], [F3], [F4] FROM [kvJXC]") +
                                          inModel());
                       addColumns(QStringLiteral("kehu"), QStringLiteral("gysje,khje DOUBLE =0"));
                       copyModelReportRows();
                   },
                   {.modelTables = {QStringLiteral("kvJXC"), QStringLiteral("ymsz")}});
}

int UpgradeInventoryLedger()
{
    StepOptions options;
    options.showOwnErrors = true;
    return runStep([] { return mdlDAO::TableExists(QStringLiteral("jxcKCGCB")); },
                   [] {
                       createTable(QStringLiteral("jxcKCGCB"), QString::fromLatin1(kCostLayers));
                       // This already makes the print buffer with its wide texts, so
                       // WidenPrintBuffer has work only in books that took this step with narrower
                       // ones.
                       createTable(QStringLiteral("jxcGCB_BAK"), QString::fromLatin1(kPrintBuffer));
                       AddTextFields(QStringLiteral("Cunhuoleibie"), names("CHHSXML,CHHSXM"));
                       AddTextFields(QStringLiteral("Cunhuodaima"),
                                     names("CHHSXML1,CHHSXM1,CHHSXML2,CHHSXM2,CHHSXML3,CHHSXM3"));
                       AddTextFields(QStringLiteral("jxcGCZB"),
                                     names("HSXML,HSXMDM,LSZD1,LSZD2,LSZD3,LSZD4,LSZD5,LSZD6"));
                       AddTextFields(QStringLiteral("jxcGCFB"), names("OLDJE,LSZD1,LSZD2,LSZD3,LSZD4,LSZD5"));
                       AddTextFields(QStringLiteral("Kehu"), names("CGJE,XSJE"));
                       // The conversion comes last because it fills the jxcKCGCB table made above,
                       // and it belongs to this transaction: if it fails, the table goes too, and
                       // the next run finds the step not done and starts it afresh.
                       ConvertOpeningStock();
                   },
                   options);
}

// Turns the opening stock into layers in a fixed order: settings, category codes, J00 documents,
// balances of batch items, a copy for the neighbouring month, then the recosting month by month. A
// module that was never started stops after the documents.
void ConvertOpeningStock()
{
    auto init = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [jxcinitialize]"));
    // Without a settings row there is nothing to convert, and the new layer table stays empty.
    if (init->eof())
        return;
    const bool started = isOn(init->field(QStringLiteral("SFQYJXC")));
    const QString beginYear = vb::Trim(vb::CStr(init->field(QStringLiteral("BEGINYEAR"))));
    const int beginUe = static_cast<int>(vb::Val(init->field(QStringLiteral("BEGINUE"))));
    const double level1Length = vb::Val(init->field(QStringLiteral("BM1")));
    const QVariant priceDecimals = init->field(QStringLiteral("CHDJXSWS"));
    init->close();
    KvJxc::UpgradePriceAdjustments();

    // Month 13 is where the opening layers go unless the module began in the book's own year. In
    // that case they go to the month it began: BEGINUE 5 gives "5", and the recosting starts at 5
    // too.
    QString month = QStringLiteral("13");
    int firstMonth = 1;
    bool sameYear = false;
    // Thirteen entries let the month number itself be the index, 1 to 12.
    bool closed[13] = {};
    QString ij;
    if (started) {
        auto qpls = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [qpls]"));
        ij = vb::Trim(vb::CStr(qpls->field(QStringLiteral("ij"))));
        for (int m = 1; m <= 12; ++m)
            closed[m] = isOn(qpls->field(QStringLiteral("sfjz%1").arg(m)));
        qpls->close();
        sameYear = beginYear == ij;
        if (sameYear) {
            month = QString::number(beginUe);
            firstMonth = beginUe;
        }
    }

    // First-level categories are known by the length of their code: with BM1 at 2, code "01" loses
    // its parent "0" and gets an empty one, while "0101" is left alone. The 'g' format writes the
    // length as a plain "2".
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuoleibie] SET [chlbsjbm]='' WHERE Len([chlbdm])=%1 AND "
                                      "[chlbsjbm]='0'")
                           .arg(level1Length, 0, 'g', 15));
    if (!started) {
        moveOpeningDocuments(month, false);
        return;
    }
    moveOpeningDocuments(month, sameYear);
    // The balances must be in before the copy below, which takes the whole table; layers added
    // later would be missing from the copied month.
    addBatchItemBalances(month, priceDecimals);
    // The layers now stand under one month and are needed under a second. A book begun in an
    // earlier year has them in 13 and gets a copy in 1, the month the recosting starts from. One
    // begun this year in month 5 has them in 5 and gets a copy in 4; begun in month 1, the copy
    // goes to 13.
    if (!sameYear)
        copyCostLayers(QStringLiteral("1"), {});
    else
        copyCostLayers(beginUe == 1 ? QStringLiteral("13") : QString::number(beginUe - 1), {});
    // Books posted before the layers existed: each posted month is costed again from the layers it
    // began with, and a closed month hands its layers on, up to the first open month.
    for (int m = firstMonth; m <= 12; ++m) {
        mdlJXCPublic::RecostPostedMonth(m, ij);
        // The first open month is still recosted before the loop ends. With months 1 to 3 closed,
        // months 1 to 4 are recosted and layers are handed to 2, 3 and 4. Month 12 hands nothing
        // on.
        if (!closed[m])
            break;
        if (m < 12)
            copyCostLayers(QString::number(m + 1), QString::number(m));
    }
}

// There is no new table or column to test for, so the step passes no test and looks at the column
// itself. Once empty texts are allowed, a further run changes nothing.
int AllowEmptyCategoryAccount()
{
    return runStep(nullptr, [] {
        const jet::Field f = mdlDAO::GetField(QStringLiteral("Cunhuoleibie"), QStringLiteral("CHLBDYKM"));
        if (!f.allowZeroLength)
            ChangeColumnType(QStringLiteral("Cunhuoleibie"), QStringLiteral("CHLBDYKM"), QStringLiteral("TEXT(50)"),
                             true);
    });
}

int AddItemMnemonic()
{
    return runStep([] { return mdlDAO::FieldExists(QStringLiteral("Cunhuodaima"), QStringLiteral("chzjm")); },
                   [] { addColumns(QStringLiteral("Cunhuodaima"), QStringLiteral("chzjm TEXT(50) ZL=''")); });
}

int AddCarryForwardNumber()
{
    return runStep([] { return mdlDAO::FieldExists(QStringLiteral("jxcgczb"), QStringLiteral("numJzcb")); },
                   [] { addColumns(QStringLiteral("jxcgczb"), QStringLiteral("numJzcb TEXT(50) ZL=''")); });
}

// The year change deletes finished returns; the lines they returned from keep what they took here.
int AddEarlierReturnsColumn()
{
    return runStep([] { return mdlDAO::FieldExists(QStringLiteral("jxcgcfb"), QStringLiteral("oldthsl")); },
                   [] { addColumns(QStringLiteral("jxcgcfb"), QStringLiteral("oldthsl TEXT(50) ZL='0'")); });
}

int CopyCategoryAccounts()
{
    // The source columns chhsxm and chhsxml of Cunhuoleibie come from step 2, so this step cannot
    // move ahead of it.
    return runStep([] { return mdlDAO::FieldExists(QStringLiteral("cunhuodaima"), QStringLiteral("chlbdykm")); },
                   [] {
                       addColumns(QStringLiteral("cunhuodaima"), QStringLiteral("chlbdykm,chhsxm,chhsxml TEXT(50) ZL=''"));
                       mdlDAO::RefreshTableDefs();
                       // Each item takes the three values of the category its CHLB names. An item
                       // whose category does not exist is not matched and keeps what the new
                       // columns gave it.
                       mdlDAO::ExecuteSql(QStringLiteral(
                           "UPDATE [cunhuodaima] AS A, [Cunhuoleibie] AS B SET A.chlbdykm=B.chlbdykm, "
                           "A.chhsxm=B.chhsxm, A.chhsxml=B.chhsxml WHERE A.CHLB=B.CHLBDM"));
                       addColumns(QStringLiteral("jxcinitialize"), QStringLiteral("Edition BYTE =0"));
                       addColumns(QStringLiteral("jxcgczb"), QStringLiteral("Edition BYTE =0"));
                       // A column default applies only to rows added later, so the existing
                       // settings row is set to 0 here.
                       mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=0"));
                   });
}

// The print buffer holds nothing between prints, so a book made with its narrow texts gets it made again.
int WidenPrintBuffer()
{
    const QString table = QStringLiteral("jxcGCB_BAK");
    return runStep(
        [table] {
            // A book without the table counts as done: step 2 is the one that creates it.
            if (!mdlDAO::TableExists(table))
                return true;
            // The size of HWMC stands for all the texts of the buffer, as they are made together
            // from one list. If the column is not found, the step counts as done.
            for (const jet::Field& f : mdlDAO::GetFields(table))
                if (f.name.compare(QLatin1String("HWMC"), Qt::CaseInsensitive) == 0)
                    return f.size >= 255;
            return true;
        },
        [table] {
            mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [jxcGCB_BAK]"));
            createTable(table, QString::fromLatin1(kPrintBuffer));
        });
}

} // namespace mdlUpgrade
