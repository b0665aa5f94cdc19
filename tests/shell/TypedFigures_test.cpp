// A figure typed is the figure stored, in every amount box and editable grid: every registered window
// is opened by name on the sample book, each amount box in it (the shared box, and the line edits
// typed by its rules) is typed into after a click at its left edge, its middle and its right end, a
// double click, Tab and Shift+Tab, with whole figures, decimals, a fourteenth integer digit, "-0" and a
// paste, and each editable grid's amount cell after a click, an arrow key and Enter with the same
// figures. What the box shows, or the book stores from the cell, is what was typed, or the digits its
// integer part, decimals or width have no room for are refused: never a first digit lost, never a
// digit moved past the point; a rate box keeps its text as typed. A window's own limit (a percentage
// up to 100) is the window's: only the figures it keeps are typed there. With
// CORVANE_SHOTS set, each window's picture after typing is saved in that folder.
#include "SampleBook.h"
#include "support/PayrollStaff.h"
#include "support/BookFixture.h"
#include "support/FigureTyping.h"
#include "support/Keys.h"
#include "support/TestEnvironment.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "payroll/PAY_sjbd.h"
#include "payroll/store/WageItems.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/AmountKeys.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace typedfigures {

class TypedFiguresBook : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        shelltest::OpenSampleBook();
        if (HasFatalFailure())
            return;
        testsupport::AddPayrollStaff({{QStringLiteral("基本工资"), WageItems::kNumber},
                                    {QStringLiteral("奖金"), WageItems::kNumber},
                                    {QStringLiteral("津贴"), WageItems::kNumber}});
        testsupport::InsertRow(QStringLiteral("gdzclbb"), {{QStringLiteral("lbmc"), QStringLiteral("机器设备")}, {QStringLiteral("zjff"), QStringLiteral("平均年限法")}});
        testsupport::InsertRow(QStringLiteral("gdzcbdb"), {{QStringLiteral("name"), QStringLiteral("购入")}, {QStringLiteral("style"), true}});
    }
    void TearDown() override { shelltest::CloseSampleBook(); }
};

// An amount box of a window: its field, its room, and how to read and empty it.
struct AmountEntry {
    QString name;
    QWidget* field;
    testsupport::FigureRoom room;
    std::function<QString()> shown;
    std::function<void()> empty;
};

std::vector<AmountEntry> amountEntries(QDialog& window)
{
    std::vector<AmountEntry> out;
    for (ui::AmountBox* box : window.findChildren<ui::AmountBox*>()) {
        if (!box->isVisibleTo(&window) || !box->isEnabled() || box->Alpha() || box->Locked())
            continue;
        ui::AmountSettings settings;
        settings.IntLen = box->IntLen();
        settings.PreLen = box->PreLen();
        out.push_back({box->objectName(), box->field(), {settings.integerDigits(), box->PreLen(), box->Sign()},
                       [box] { return box->Text(); }, [box] { box->SetValue(0); }});
    }
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (!ui::TypesAmounts(box) || !box->isVisibleTo(&window) || !box->isEnabled())
            continue;
        const ui::AmountSettings settings = ui::AmountSettingsOf(box);
        out.push_back({box->objectName(), box, {settings.integerDigits(), settings.PreLen, settings.Sign, settings.KeptAsTyped ? settings.Width : 0},
                       [box] { return box->text(); }, [box] { box->setText(QStringLiteral("0.00")); }});
    }
    return out;
}

// What a window itself does with a figure its box took: a percentage above 100 is refused with a
// message and selected again, so only the figures it keeps are typed there; the months used of an
// opening card are kept only beside a life.
struct WindowRule {
    const char* box;
    double highest;
    std::function<void(QDialog&)> prepare;
};

const std::vector<WindowRule>& windowRules()
{
    static const std::vector<WindowRule> rules = {
        {"TOOL_Balance_Transfer.Text2", 100, {}},
        {"FA_zcbd_qc.txtsyue", 1e15,
         [](QDialog& window) { window.findChild<QLineEdit*>(QStringLiteral("txtninxian"))->setText(QStringLiteral("99999999")); }}};
    return rules;
}

const WindowRule* ruleOf(const QString& box)
{
    for (const WindowRule& rule : windowRules())
        if (box == QString::fromLatin1(rule.box))
            return &rule;
    return nullptr;
}

enum class Way { Click, Key, Enter };

const char* wayName(Way way) { return way == Way::Click ? "click" : way == Way::Key ? "key" : "Enter"; }

// An editable grid: how its window is opened, how the amount cell is reached each way, how what was
// typed is handed to the book, and what the book then holds.
struct GridCase {
    const char* window;
    testsupport::FigureRoom room;
    std::function<std::unique_ptr<QDialog>()> open;
    std::function<void(QDialog&, Way)> reach;
    std::function<void()> commit;
    std::function<QString()> stored;
};

QString firstValue(const QString& sql)
{
    auto rs = mdlDAO::OpenRecordset(sql);
    return rs->eof() || rs->field(0).isNull() ? QString() : rs->field(0).toString();
}

void clickCell(QAbstractItemView* view, int row, int col)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, col)).center());
}

std::unique_ptr<QDialog> openShown(const QString& name, const QVariantMap& members = {})
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(name);
    FormRegistry::SetMembers(*window, members);
    testsupport::showActive(window.get());
    return window;
}

std::vector<GridCase> gridCases()
{
    // Payroll data: the bonus of the first staff member, between the basic pay and the allowance.
    const auto payrollGrid = [](QDialog& window) { return window.findChild<QTableWidget*>(QStringLiteral("gridInput")); };
    GridCase payroll{
        "PAY_sjbd", {6, 2, true},
        [] {
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [zhiyuan] SET [奖金] = 0"));
            auto window = openShown(QStringLiteral("PAY_sjbd"),
                                    {{QStringLiteral("strDataSource"),
                                      QStringLiteral("SELECT [职员代码], [职员姓名], [基本工资], [奖金], [津贴] FROM [zhiyuan] ORDER BY [职员代码];")}});
            static_cast<PAY_sjbd&>(*window).LoadGrid(); // as the filter window does before it shows the grid
            return window;
        },
        [payrollGrid](QDialog& window, Way way) {
            QTableWidget* grid = payrollGrid(window);
            ASSERT_TRUE(grid);
            if (way == Way::Click) {
                clickCell(grid, 0, 3);
                return;
            }
            clickCell(grid, 0, 2);
            testsupport::keyOnFocus(way == Way::Key ? Qt::Key_Right : Qt::Key_Return);
            if (way == Way::Enter)
                testsupport::keyOnFocus(Qt::Key_Return);
        },
        [] { testsupport::keyOnFocus(Qt::Key_Return); },
        [] { return firstValue(QStringLiteral("SELECT [奖金] FROM [zhiyuan] WHERE [职员代码] = '001'")); }};

    // Attached equipment: the amount of the first item, beside its quantity.
    const auto equipmentGrid = [](QDialog& window) { return window.findChild<ui::FlexGrid*>(QStringLiteral("flexgrid1")); };
    GridCase equipment{
        "FA_fssb", {7, 2, false},
        [] {
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcfssb"));
            for (int i = 0; i < 12; ++i)
                mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO lsgdzcfssb (名称) VALUES (Null)"));
            return openShown(QStringLiteral("FA_fssb"));
        },
        [equipmentGrid](QDialog& window, Way way) {
            ui::FlexGrid* grid = equipmentGrid(window);
            ASSERT_TRUE(grid);
            if (way == Way::Click) {
                clickCell(grid, 1, 5);
                return;
            }
            if (way == Way::Key) {
                grid->setRow(1);
                grid->setCol(4);
                grid->setFocus();
                testsupport::keyOnFocus(Qt::Key_Right);
                return;
            }
            clickCell(grid, 1, 4);
            testsupport::keyOnFocus(Qt::Key_Return);
        },
        [] { testsupport::keyOnFocus(Qt::Key_Return); },
        [] { return firstValue(QStringLiteral("SELECT 金额 FROM lsgdzcfssb")); }};
    // Opening balances: the home-currency credit of the first account, beside its debit.
    const auto openingGrid = [](QDialog& window) { return window.findChild<ui::FlexGrid*>(QStringLiteral("Grid1")); };
    GridCase opening{
        "BASE_cssj", {13, 2, true}, [] { return openShown(QStringLiteral("BASE_cssj")); },
        [openingGrid](QDialog& window, Way way) {
            ui::FlexGrid* grid = openingGrid(window);
            ASSERT_TRUE(grid);
            ASSERT_EQ(grid->TextMatrix(0, 10), QStringLiteral("本位币累计贷方"));
            grid->scrollCellIntoView(1, 10); // the columns are scrolled to, as a user does before a click
            if (way == Way::Click) {
                clickCell(grid, 1, 10);
                return;
            }
            clickCell(grid, 1, 9);
            if (way == Way::Key) {
                grid->setFocus(); // off the box the click opened, onto the grid, as Esc leaves it
                testsupport::keyOnFocus(Qt::Key_Right);
            } else {
                testsupport::keyOnFocus(Qt::Key_Return);
            }
        },
        [] { testsupport::keyOnFocus(Qt::Key_Return); },
        [] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeWindow());
            ui::FlexGrid* grid = window ? window->findChild<ui::FlexGrid*>(QStringLiteral("Grid1")) : nullptr;
            return grid ? grid->TextMatrix(1, 10) : QStringLiteral("(no grid)");
        }};
    return {payroll, equipment, opening};
}

TEST_F(TypedFiguresBook, EveryAmountBoxAndGridCellTakesTheFigureTyped)
{
    env.dialogs().allowUnexpected(true); // what a window says about the sample book is answered as a user would
    QStringList typedInto;
    QStringList faults;

    // Every amount box of every window a name opens.
    shelltest::ForEachRegisteredWindow([&](const QString& name, QDialog& window) {
        SCOPED_TRACE(name.toStdString());
        for (const AmountEntry& box : amountEntries(window)) {
            typedInto << name + u'.' + box.name;
            const WindowRule* rule = ruleOf(name + u'.' + box.name);
            for (const testsupport::Entry entry : testsupport::allEntries()) {
                for (const testsupport::TypedFigure& typed : testsupport::typedFigures()) {
                    if (!box.field->isVisible() || !box.field->isEnabled())
                        break;
                    const QString expected = testsupport::expectedFigure(typed, box.room);
                    if (rule && expected.toDouble() > rule->highest)
                        continue;
                    if (rule && rule->prepare)
                        rule->prepare(window);
                    box.field->clearFocus(); // the focus comes from elsewhere
                    box.empty();
                    testsupport::enterBox(box.field, entry);
                    testsupport::typeFigure(typed);
                    const QString shown = testsupport::canonicalFigure(box.shown());
                    if (shown != expected)
                        faults << QStringLiteral("%1.%2 after %3: %4 %5, shown %6, expected %7")
                                      .arg(name, box.name, QString::fromLatin1(testsupport::entryName(entry)),
                                           typed.pasted ? QStringLiteral("pasted") : QStringLiteral("typed"), typed.text,
                                           box.shown(), expected);
                }
            }
        }
        if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty() && !amountEntries(window).empty())
            window.grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
    });
    // The boxes of the shared amount box and the line edits typed by its rules were met: the asset
    // cards', the page setup's, and the percent box.
    for (const char* box : {"FA_zcbd_qc.txtqcyz", "FA_zcbd_qc.txtninxian", "FA_zcbd_qc.txtsyue", "PUB_Report_PageSetup.txtleft",
                            "CA_BadDebt.text8", "TOOL_Balance_Transfer.Text2", "FA_zcbd.txtninxian",
                            "FrmjxcChuShiXinXi.txtRate"})
        EXPECT_TRUE(typedInto.contains(QString::fromLatin1(box))) << box << ": " << typedInto.join(u' ').toStdString();

    // Every editable grid, each way its amount cell is reached.
    for (const GridCase& grid : gridCases()) {
        for (const Way way : {Way::Click, Way::Key, Way::Enter}) {
            for (const testsupport::TypedFigure& typed : testsupport::typedFigures()) {
                env.dialogs().clear();
                std::unique_ptr<QDialog> window = grid.open();
                grid.reach(*window, way);
                // A paste is no key that opens a cell: Enter opens it first.
                if (typed.pasted && !qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                    testsupport::keyOnFocus(Qt::Key_Return);
                testsupport::typeFigure(typed);
                grid.commit();
                if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
                    window->grab().save(QDir(shots).filePath(QStringLiteral("%1-%2-%3.png").arg(QString::fromLatin1(grid.window),
                                                                                             QString::fromLatin1(wayName(way)), typed.text)));
                const QString stored = testsupport::canonicalFigure(grid.stored());
                const QString expected = testsupport::expectedFigure(typed, grid.room);
                if (stored != expected)
                    faults << QStringLiteral("%1 after %2: %3 %4, stored %5, expected %6")
                                  .arg(QString::fromLatin1(grid.window), QString::fromLatin1(wayName(way)),
                                       typed.pasted ? QStringLiteral("pasted") : QStringLiteral("typed"), typed.text, stored, expected);
                window->close();
                QApplication::processEvents();
            }
        }
    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
}

} // namespace typedfigures
