// The new-book wizard: page checks, the industry rules of the code structure, and the hand-over of the
// new book's path to the main window.
#include "bookadmin/SYS_AcctBook_Create.h"

#include "bookadmin/SYS_AcctBook_Create_yskm.h"
#include "bookadmin/store/ServerBooks.h"
#include "core/basFile.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/HandOver.h"
#include "core/Pictures.h"
#include "core/mdlGlobal.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_AcctBook_Create)

namespace {

// A twip is 1/1440 inch, so 300 twips are 15 points, or 20 pixels at 96 dpi.
constexpr int kErrorLineTwips = 300;
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 260;
const QString kForward = QStringLiteral("前进 >>");
const QString kFinish = QStringLiteral("完成");

// A number box of the wizard: its arrows step it and a digit typed over it sets it, within its range.
class ArrowSpinBox : public QSpinBox {
public:
    ArrowSpinBox(int minimum, int maximum, int value, QWidget* parent) : QSpinBox(parent)
    {
        // The range comes first because setValue() clamps to the range in force at that moment.
        setRange(minimum, maximum);
        setValue(value);
    }
};

// Drops white space at the end only: "  ab  " becomes "  ab", and a text of nothing but blanks
// becomes empty, which is what the page checks test for.
QString trimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QLabel* explanation(const QString& text, QWidget* parent)
{
    // The four blanks indent the first line of the paragraph; the wrapped lines start at the left
    // edge.
    auto* label = new QLabel(QStringLiteral("    ") + text, parent);
    label->setWordWrap(true);
    return label;
}

void refuseCharacters(QLineEdit* box, const QString& pattern)
{
    // The validator matches the pattern against the whole text, so a pattern must describe every
    // character the box may hold and end in "*" to let it be empty.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

// A maxLength of 0 leaves Qt's own limit in place.
QLineEdit* lineEdit(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace

SYS_AcctBook_Create::SYS_AcctBook_Create(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SYS_AcctBook_Create"));
    setWindowTitle(QStringLiteral("建账向导"));
    app::Hourglass hourglass;
    // Has to come first: NewErrorLabel needs lblInfoError_, loadIndustries() needs lstTrade_, and
    // showPage() needs the pages and buttons, all of which are made here.
    buildPages();
    errorLabel_ = Factory::NewErrorLabel(lblInfoError_, kErrorLineTwips);
    mdlGlobal::FixSystemFonts(this);
    loadIndustries();
    showPage(0);
}

SYS_AcctBook_Create::~SYS_AcctBook_Create() = default;

void SYS_AcctBook_Create::buildPages()
{
    // The order in which pages are added is their number, from 0 to 6. showPage(), focusPage() and
    // CheckPage() use these numbers, so a page put in between shifts their cases.
    pages_ = new QStackedWidget(this);
    auto newPage = [this] {
        auto* page = new QWidget(pages_);
        // count() is read before the page is added, so the names run from Picture1_0 to
        // Picture1_6.
        page->setObjectName(QStringLiteral("Picture1_%1").arg(pages_->count()));
        pages_->addWidget(page);
        return page;
    };
    auto addPage = [newPage] { return new QGridLayout(newPage()); };
    // The first and the last page have nothing to fill in: the wizard's picture and their sentence.
    auto addPicturePage = [newPage](const QString& text) {
        QWidget* page = newPage();
        page->setBackgroundRole(QPalette::Base);
        page->setAutoFillBackground(true);
        auto* picture = new QLabel(page);
        picture->setPixmap(Pictures::Pixmap(QStringLiteral("wizard"), QSize(kPictureWidth, kPictureHeight)));
        picture->setFixedSize(kPictureWidth, kPictureHeight);
        auto* sentence = explanation(text, page);
        QFont font = sentence->font();
        font.setPointSizeF(font.pointSizeF() * 1.25);
        sentence->setFont(font);
        auto* layout = new QHBoxLayout(page);
        layout->addWidget(picture, 0, Qt::AlignTop);
        layout->addSpacing(12);
        layout->addWidget(sentence, 1, Qt::AlignTop);
    };

    addPicturePage(QStringLiteral("欢迎使用Corvane财务软件，请在建账向导的指引下建立一个适合单位实际情况的账套。"));

    auto* p1 = addPage();
    // The boxes are created with the window as parent; adding them to a page's grid makes that
    // page their parent, so they show and hide with it.
    txtAccountFileName_ = lineEdit("txtAccountFileName", 0, this);
    // Leaves out the same characters that checkFilePage() names in its message, the hyphen among
    // them.
    refuseCharacters(txtAccountFileName_, QStringLiteral("[^\"*\\-/:<>?\\\\|]*"));
    Text1_ = lineEdit("Text1", 20, this);
    refuseCharacters(Text1_, QStringLiteral("[^'|]*"));
    p1->addWidget(new QLabel(QStringLiteral("账套文件名："), this), 0, 0);
    p1->addWidget(txtAccountFileName_, 0, 1);
    p1->addWidget(explanation(QStringLiteral("账套文件名指的是账套保存在磁盘上的文件名。如果输入的是abc，则账套文件名是abc.qpl，"
                                             "保存在软件安装目录下。建议使用单位简称或单位简称的拼音首字母。"),
                              this),
                  1, 0, 1, 2);
    p1->addWidget(new QLabel(QStringLiteral("账套名称："), this), 2, 0);
    p1->addWidget(Text1_, 2, 1);
    p1->addWidget(explanation(QStringLiteral("请输入不超过20个汉字的账套名称，这一名称将出现在所有的输出资料中。建议使用单位全称。"), this),
                  3, 0, 1, 2);
    // Offered only where Corvane.ini names a database server.
    server_ = ServerBooks::Server();
    chkOnServer_ = new QCheckBox(QStringLiteral("建立在数据库服务器上"), this);
    chkOnServer_->setObjectName(QStringLiteral("chkOnServer"));
    p1->addWidget(chkOnServer_, 4, 0, 1, 2);
    auto* serverText = explanation(server_ ? QStringLiteral("账套建立在服务器“%1”上，以账套文件名为名，可供多人同时使用。")
                                                 .arg(server_->serverCaption())
                                           : QString(),
                                   this);
    p1->addWidget(serverText, 5, 0, 1, 2);
    chkOnServer_->setVisible(server_.has_value());
    serverText->setVisible(server_.has_value());

    auto* p2 = addPage();
    lstTrade_ = new QListWidget(this);
    lstTrade_->setObjectName(QStringLiteral("lstTrade"));
    // Lets enterPressedIn() see Enter before the list does.
    lstTrade_->installEventFilter(this);
    chkNotPredefine_ = new QCheckBox(QStringLiteral("不建立预设科目表"), this);
    chkNotPredefine_->setObjectName(QStringLiteral("chkNotPredefine"));
    Command4_ = new QPushButton(QStringLiteral("详细资料"), this);
    Command4_->setObjectName(QStringLiteral("Command4"));
    p2->addWidget(new QLabel(QStringLiteral("请选择账套所属的行业："), this), 0, 0, 1, 2);
    p2->addWidget(lstTrade_, 1, 0, 1, 2);
    p2->addWidget(chkNotPredefine_, 2, 0);
    p2->addWidget(Command4_, 2, 1, Qt::AlignRight);
    p2->addWidget(explanation(QStringLiteral("请从列表中选择账套所属行业，系统将依据会计制度自动建立预设科目表。"
                                             "如果计划自定义科目表，请勾选不建立预设科目表。"),
                              this),
                  3, 0, 1, 2);
    // SelectIndustry() writes to the length boxes, which are built further down. This does no harm
    // here, as the list is still empty and has no row to change to.
    connect(lstTrade_, &QListWidget::currentRowChanged, this, [this](int row) { SelectIndustry(row); });
    connect(lstTrade_, &QListWidget::itemDoubleClicked, this, [this] { ShowPresetChart(); });
    connect(chkNotPredefine_, &QCheckBox::toggled, this, [this](bool on) { SetNotPredefine(on); });
    connect(Command4_, &QPushButton::clicked, this, [this] { ShowPresetChart(); });

    auto* p3 = addPage();
    Text2_ = lineEdit("Text2", 3, this);
    Text2_->setText(QStringLiteral("RMB"));
    Text3_ = lineEdit("Text3", 6, this);
    Text3_->setText(QStringLiteral("人民币"));
    for (QLineEdit* box : {Text2_, Text3_})
        refuseCharacters(box, QStringLiteral("[^'|]*"));
    // The arguments are minimum, maximum and starting value: quantities start with 4 decimals,
    // prices with 2, and both may go from 0 to 9.
    txtDecDigitsSL_ = new ArrowSpinBox(0, 9, 4, this);
    txtDecDigitsSL_->setObjectName(QStringLiteral("txtDecDigitsSL"));
    txtDecDigitsDJ_ = new ArrowSpinBox(0, 9, 2, this);
    txtDecDigitsDJ_->setObjectName(QStringLiteral("txtDecDigitsDJ"));
    p3->addWidget(new QLabel(QStringLiteral("记账本位币："), this), 0, 0);
    p3->addWidget(Text2_, 0, 1);
    p3->addWidget(Text3_, 0, 2);
    p3->addWidget(new QLabel(QStringLiteral("数量小数位数："), this), 1, 0);
    p3->addWidget(txtDecDigitsSL_, 1, 1);
    p3->addWidget(new QLabel(QStringLiteral("单价小数位数："), this), 2, 0);
    p3->addWidget(txtDecDigitsDJ_, 2, 1);
    p3->addWidget(explanation(QStringLiteral("大多数企业以人民币为记账本位币，但对于外币业务较多的企业，也可以以某一种外币作为记账本位币。"
                                             "账套成功建立后，记账本位币就不可以再更改了。请检查输入的记账本位币代码和名称是否正确。"),
                              this),
                  3, 0, 1, 3);

    auto* p4 = addPage();
    Text4_ = new ArrowSpinBox(2, 6, 6, this);
    Text4_->setObjectName(QStringLiteral("Text4"));
    p4->addWidget(new QLabel(QStringLiteral("会计科目级数："), this), 0, 0);
    p4->addWidget(Text4_, 0, 1);
    static const char* const kLevelCaptions[] = {"一级科目代码长度：", "二级科目代码长度：", "三级科目代码长度：",
                                                 "四级科目代码长度：", "五级科目代码长度：", "六级科目代码长度："};
    for (int level = 0; level < 6; ++level) {
        // Level 1 needs at least 3 digits and level 2 at least 2; the deeper levels can go down to
        // 0. The starting lengths 3+2+2+2+2+2 make 13 and so stay within the total of 15, which
        // the single boxes can't enforce.
        const int minimum = level == 0 ? 3 : level == 1 ? 2 : 0;
        auto* box = new ArrowSpinBox(minimum, 15, level == 0 ? 3 : 2, this);
        // Level index 0 is named Text5 and index 5 is named Text10.
        box->setObjectName(QStringLiteral("Text%1").arg(level + 5));
        lengthBoxes_[size_t(level)] = box;
        p4->addWidget(new QLabel(QString::fromUtf8(kLevelCaptions[level]), this), level + 1, 0);
        p4->addWidget(box, level + 1, 1);
    }
    p4->addWidget(explanation(QStringLiteral("为了便于计算机处理，需要对会计科目按一定的规则进行编码。Corvane财务软件最多六级科目，"
                                             "可以改变各级科目代码的长度，但总长度不能超过15。账套成功建立后，"
                                             "科目级数和科目代码的长度，就不能再修改了。"),
                              this),
                  7, 0, 1, 3);
    // Connected after the loop because SetLevels() touches the boxes of levels 2 to 6. It need not
    // run now: the starting value of 6 levels agrees with the lengths just set.
    connect(Text4_, &QSpinBox::valueChanged, this, [this](int n) { SetLevels(n); });

    auto* p5 = addPage();
    Text11_ = lineEdit("Text11", 8, this);
    refuseCharacters(Text11_, QStringLiteral("[^'|]*"));
    Text12_ = lineEdit("Text12", 4, this);
    Text13_ = lineEdit("Text13", 2, this);
    for (QLineEdit* box : {Text12_, Text13_}) {
        refuseCharacters(box, QStringLiteral("[0-9]*"));
        // The filter serves both Enter and the up and down keys, which step the number.
        box->installEventFilter(this);
    }
    const QDate today = app::today();
    Text12_->setText(QString::number(today.year()));
    Text13_->setText(QString::number(today.month()));
    auto* periods = new QRadioButton(QStringLiteral("12"), this);
    periods->setObjectName(QStringLiteral("optPeriods"));
    periods->setChecked(true);
    p5->addWidget(new QLabel(QStringLiteral("财务主管："), this), 0, 0);
    p5->addWidget(Text11_, 0, 1, 1, 4);
    p5->addWidget(new QLabel(QStringLiteral("账套启用月份："), this), 1, 0);
    p5->addWidget(Text12_, 1, 1);
    p5->addWidget(new QLabel(QStringLiteral("年"), this), 1, 2);
    p5->addWidget(Text13_, 1, 3);
    p5->addWidget(new QLabel(QStringLiteral("月"), this), 1, 4);
    p5->addWidget(new QLabel(QStringLiteral("会计年度期间个数："), this), 2, 0);
    p5->addWidget(periods, 2, 1);
    p5->addWidget(explanation(QStringLiteral("账套启用的月份，指的是启用账套后开始录入凭证的月份。例如：准备xxxx年3月份开始录入凭证，"
                                             "那么账套启用的月份即是xxxx年3月，初始资料录入的则是2月末的数据。"),
                              this),
                  3, 0, 1, 5);

    addPicturePage(QStringLiteral("按下“完成”按钮后，就可以开始对这个新建立的账套进行初始化了。"));

    // The text changes with the page; showPage() swaps it on the last one.
    Command3_ = new QPushButton(kForward, this);
    Command3_->setObjectName(QStringLiteral("Command3"));
    Command2_ = new QPushButton(QStringLiteral("<< 后退 "), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command1_ = new QPushButton(QStringLiteral("取消"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    connect(Command3_, &QPushButton::clicked, this, [this] { Forward(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { Back(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { Cancel(); });

    // Enter anywhere else presses "前进 >>" ("完成" on the last page); the boxes below handle it themselves.
    Command3_->setDefault(true);
    // The industry list and the start year and month had their filter installed where they were
    // made.
    for (QWidget* box : std::initializer_list<QWidget*>{txtAccountFileName_, Text1_, Text2_, Text3_, Text11_})
        box->installEventFilter(this);

    // Put into no layout; the constructor hands it to NewErrorLabel, and the error object shows it
    // from then on.
    lblInfoError_ = new QLabel(this);
    lblInfoError_->setObjectName(QStringLiteral("lblInfoError"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2_);
    buttons->addWidget(Command3_);
    buttons->addWidget(Command1_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
}

// Enter in these boxes moves on as the pages lay them out, and nothing else happens with it.
bool SYS_AcctBook_Create::enterPressedIn(QObject* box)
{
    // A true result makes eventFilter() swallow the key. Otherwise the same Enter could also press
    // the default button and move on by a second page.
    if (box == txtAccountFileName_)
        Text1_->setFocus();
    else if (box == Text1_ || box == Text11_ || box == lstTrade_)
        Forward();
    else if (box == Text2_)
        Text3_->setFocus();
    else if (box == Text12_)
        Text13_->setFocus();
    else if (box == Text3_ || box == Text13_)
        Command3_->setFocus();
    else
        return false;
    return true;
}

// An error here (a model without industries) is the main window's to report.
void SYS_AcctBook_Create::loadIndustries()
{
    industries_ = NewAcctBook::ReadIndustries(basFile::GetAppPath() + QStringLiteral("Corvane.MDL"));
    // Keeps row changes during the filling from reaching SelectIndustry().
    const QSignalBlocker block(lstTrade_);
    // The list is filled in the order of industries_, so a row number is also an index into it;
    // bookSpec() relies on that, and sorting the list would break it.
    for (const auto& industry : industries_) {
        auto* item = new QListWidgetItem(industry.name, lstTrade_);
        item->setData(Qt::UserRole, industry.tradeId);
    }
    // Stands at 0 even when no industry was read; bookSpec() checks it against the size of
    // industries_ before using it.
    chosenIndustry_ = 0;
}

void SYS_AcctBook_Create::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The constructor set the focus while the window was still hidden, so it is set again now.
    Command3_->setFocus();
}

// Every activation, also the return from 详细资料 or a message box, gives the forward button the
// focus, so Enter goes on rather than opening again what was just closed.
void SYS_AcctBook_Create::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Command3_->setFocus();
}

bool SYS_AcctBook_Create::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in a box that enterPressedIn() doesn't handle falls through to the normal treatment.
    if (enter && enterPressedIn(watched))
        return true;
    // The arrows of the start year and month.
    if ((watched == Text12_ || watched == Text13_) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        auto* box = static_cast<QLineEdit*>(watched);
        const bool year = box == Text12_;
        const int value = int(vb::Val(box->text())) + (key->key() == Qt::Key_Up ? 1 : -1);
        // Clamped, not wrapped: Up at month 12 gives 13 and stays at 12, Down at month 1 stays at
        // 1. In an empty year box Up gives 1, which is raised to 1900. Typed years are not held to
        // these bounds; checkPeriodPage() tests them.
        box->setText(QString::number(std::clamp(value, year ? 1900 : 1, year ? 2100 : 12)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SYS_AcctBook_Create::showPage(int page)
{
    page_ = page;
    pages_->setCurrentIndex(page);
    Command2_->setEnabled(page > 0);
    Command3_->setText(page == kLastPage ? kFinish : kForward);
    // With "不建立预设科目表" ticked the list is disabled, and chosenIndustry_ must keep its -1.
    if (page == 2 && lstTrade_->isEnabled() && lstTrade_->count() > 0) {
        if (chosenIndustry_ < 0)
            chosenIndustry_ = 0;
        lstTrade_->setCurrentRow(chosenIndustry_);
        SelectIndustry(chosenIndustry_); // the rule runs even when the row was already current
    }
    // Comes last, because setting the current row above must not decide where the focus ends up.
    focusPage();
}

void SYS_AcctBook_Create::focusPage()
{
    switch (page_) {
    case 1: txtAccountFileName_->setFocus(); break;
    // A disabled list can't take the focus, so the check box gets it. The cast gives both branches
    // the common type QWidget*.
    case 2: (lstTrade_->isEnabled() ? static_cast<QWidget*>(lstTrade_) : chkNotPredefine_)->setFocus(); break;
    case 5: Text11_->setFocus(); break;
    default: Command3_->setFocus(); break;
    }
}

void SYS_AcctBook_Create::Forward()
{
    // Clears the flag before checking, so pageRefused_ speaks for this press only. The last page
    // has no check of its own and goes straight to creating the book.
    CheckPage(page_);
    if (pageRefused_)
        return;
    if (page_ < kLastPage) {
        showPage(page_ + 1);
        return;
    }
    bool made = false;
    {
        // The block ends the wait cursor before the window closes or stays open with an error.
        app::Hourglass hourglass;
        made = CreateBook();
    }
    if (made) {
        // The path has to be in place before accept() ends the dialog and its caller goes on.
        handOver(newBookPath_);
        accept();
    }
}

void SYS_AcctBook_Create::Back()
{
    if (page_ > 0)
        showPage(page_ - 1);
}

void SYS_AcctBook_Create::Cancel()
{
    newBookPath_.clear();
    // The empty path replaces whatever an earlier run may have handed over.
    handOver(QString());
    reject();
}

void SYS_AcctBook_Create::handOver(const QString& path)
{
    HandOver::current().newBookPath = path;
}

void SYS_AcctBook_Create::ShowPresetChart()
{
    // A double click and the button both lead here; without a usable current row there is no chart
    // to show.
    if (!lstTrade_->isEnabled() || lstTrade_->currentRow() < 0)
        return;
    SYS_AcctBook_Create_yskm chart(this);
    dialogs::ShowModal(chart);
    Command3_->setFocus();
}

QString SYS_AcctBook_Create::errorText() const { return lblInfoError_->text(); }

void SYS_AcctBook_Create::refuse(const QString& message, QWidget* focus, bool selectAll)
{
    errorLabel_->Show(message, focus, selectAll, true);
    // Forward() reads this flag, not the return values of the single checks, so a refusal that
    // doesn't set it would let the page pass.
    pageRefused_ = true;
}

void SYS_AcctBook_Create::CheckPage(int page)
{
    errorLabel_->Clear();
    pageRefused_ = false;
    // Pages 0, 2 and 6 have nothing to refuse. The results of the checks are dropped here because
    // the flag carries them.
    switch (page) {
    case 1: checkFilePage(); break;
    case 3: checkCurrencyPage(); break;
    case 4: checkCodePage(); break;
    case 5: checkPeriodPage(); break;
    default: break;
    }
}

bool SYS_AcctBook_Create::bookFileExists(const QString& fileName) const
{
    if (onServer())
        return ServerBooks::Names().contains(server_->withSchema(fileName).toString(), Qt::CaseInsensitive);
    // Book names are compared without regard to case, as on the file systems the books came from.
    const QString wanted = fileName + QStringLiteral(".qpl");
    const QDir folder(basFile::GetAppPath());
    // The folder is walked instead of asking for one file, so that "ABC" is refused when "abc.qpl"
    // exists, even where the file system tells them apart.
    for (const QString& existing : folder.entryList(QDir::Files))
        if (existing.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool SYS_AcctBook_Create::checkFilePage()
{
    // Trimmed just as bookSpec() trims it, so the name checked is the name created.
    const QString fileName = txtAccountFileName_->text().trimmed();
    // The first failing test ends the chain, so one message shows at a time and the search for an
    // existing book is made only for a name that has passed the tests of form and length.
    if (fileName.isEmpty())
        refuse(QStringLiteral("请输入账套文件名！"), txtAccountFileName_, true);
    else if (!basFile::IsValidFileName(fileName, QStringLiteral("-")))
        refuse(QStringLiteral("文件名中不可以含有下列字符\r\n\\ / : * ? \" < > | -"), txtAccountFileName_, true);
    else if (const QString tooLong = NewAcctBook::CheckFileNameLength(fileName); !tooLong.isEmpty())
        refuse(tooLong, txtAccountFileName_, true);
    else if (bookFileExists(fileName))
        refuse(QStringLiteral("输入的账套文件名已经使用，请重新输入！"), txtAccountFileName_, true);
    else if (trimRight(Text1_->text()).isEmpty())
        refuse(QStringLiteral("请输入账套名称！"), Text1_, true);
    return !pageRefused_;
}

bool SYS_AcctBook_Create::checkCurrencyPage()
{
    if (trimRight(Text2_->text()).isEmpty())
        refuse(QStringLiteral("请输入本位币代码！"), Text2_, true);
    else if (trimRight(Text3_->text()).isEmpty())
        refuse(QStringLiteral("请输入本位币名称！"), Text3_, true);
    return !pageRefused_;
}

bool SYS_AcctBook_Create::checkCodePage()
{
    const NewAcctBook::BookSpec spec = bookSpec();
    const QString message = NewAcctBook::CheckCodeStructure(spec.levels, spec.lengths);
    if (message.isEmpty())
        return true;
    QWidget* focus = Text4_;
    // CheckCodeStructure() returns a text and no level, so the box to focus is found from the
    // wording. If that message changes there, it must change here too, or the focus goes to the
    // wrong box.
    if (message == QStringLiteral("科目代码总长度不能超过15！")) {
        focus = lengthBoxes_[1];
    } else {
        // Finds the first used level without a length: with 4 levels and lengths 3, 2, 0, 2 the
        // focus goes to the box of level 3. If none is found it stays on the number of levels.
        for (int level = 2; level <= 6; ++level)
            if (spec.levels >= level && spec.lengths[size_t(level - 1)] == 0) {
                focus = lengthBoxes_[size_t(level - 1)];
                break;
            }
    }
    refuse(message, focus);
    return false;
}

bool SYS_AcctBook_Create::checkPeriodPage()
{
    // An empty box counts as 0 and is caught below as missing. 999 is refused as too early, 1000
    // passes.
    const int year = int(vb::Val(Text12_->text()));
    const int month = int(vb::Val(Text13_->text()));
    if (trimRight(Text11_->text()).isEmpty())
        refuse(QStringLiteral("请输入财务主管！"), Text11_);
    else if (year == 0)
        refuse(QStringLiteral("请选择账套启用年份！"), Text12_);
    else if (year < 1000)
        refuse(QStringLiteral("起始年限不能小于1000年！"), Text12_);
    else if (month == 0)
        refuse(QStringLiteral("请输入账套启用月份！"), Text13_);
    else if (month > 12)
        refuse(QStringLiteral("起始月份不能大于12月！"), Text13_);
    // The question below is put only for a period that has passed the tests. A No refuses the page
    // without an error text, and the user stays on it to correct the period.
    if (pageRefused_)
        return false;
    const QString question = QStringLiteral("您的账套启用期间是 %1年 %2月？").arg(year).arg(month);
    if (dialogs::MsgBox(question, dialogs::vbYesNo | dialogs::vbExclamation, dialogs::defaultTitle()) != dialogs::vbYes)
        pageRefused_ = true;
    return !pageRefused_;
}

void SYS_AcctBook_Create::SelectIndustry(int position)
{
    // A list without a current row reports -1, and a disabled list means that no preset chart is
    // wanted; in both cases the lengths stay as they are.
    if (position < 0 || !lstTrade_->isEnabled())
        return;
    chosenIndustry_ = position;
    lengthBoxes_[0]->setValue(NewAcctBook::Level1Length(position));
    // The preset chart fixes the length of its first level, so the user may not change it until
    // SetNotPredefine() frees the box.
    lengthBoxes_[0]->setEnabled(false);
    applyLevel3Bound();
}

void SYS_AcctBook_Create::SetNotPredefine(bool ticked)
{
    // The signal calls this method again with box and argument in agreement. Going on here as well
    // would do the work twice.
    if (chkNotPredefine_->isChecked() != ticked) {
        chkNotPredefine_->setChecked(ticked); // runs this again through the signal
        return;
    }
    // Must come before SelectIndustry() below, which does nothing while the list is disabled.
    lstTrade_->setEnabled(!ticked);
    Command4_->setEnabled(!ticked);
    if (ticked) {
        // -1 stands for no preset chart: it lifts the bound on level 3 and reaches the new book as
        // its industry position.
        chosenIndustry_ = -1;
        lengthBoxes_[0]->setEnabled(true);
        applyLevel3Bound();
    } else {
        // Without a current row, currentRow() is -1 and the first industry is taken.
        chosenIndustry_ = qMax(0, lstTrade_->currentRow());
        SelectIndustry(chosenIndustry_);
    }
}

// The level-3 length of an industry whose chart needs it is at least 2; a shorter one is raised.
void SYS_AcctBook_Create::applyLevel3Bound()
{
    QSpinBox* level3 = lengthBoxes_[2];
    const bool used = Text4_->value() >= 3;
    const int bound = used && chosenIndustry_ >= 0 ? NewAcctBook::Level3LowerBound(chosenIndustry_) : 0;
    // Raising the minimum also raises a smaller value: with a bound of 2, a length of 0 becomes 2.
    // Lowering it leaves the value alone.
    level3->setMinimum(bound);
    // Works only because the minimum is 0 for an unused level; with a bound of 2 still in force
    // the box would hold at 2.
    if (!used)
        level3->setValue(0);
}

void SYS_AcctBook_Create::SetLevels(int levels)
{
    if (Text4_->value() != levels) {
        Text4_->setValue(levels); // runs this again through the signal
        return;
    }
    // Changing the number of levels puts the lengths back to their defaults. Going from 6 to 4
    // sets levels 2 to 4 to length 2 and levels 5 and 6 to 0, disabled. Level 1 is left out, as
    // the industry governs it.
    for (int level = 2; level <= 6; ++level) {
        QSpinBox* box = lengthBoxes_[size_t(level - 1)];
        const bool used = level <= levels;
        // Set before the value, since a minimum of 2 left over from the industry's bound on level
        // 3 would stop the 0 for an unused level.
        box->setMinimum(used ? (level == 2 ? 2 : 0) : 0);
        box->setValue(used ? 2 : 0);
        box->setEnabled(used);
    }
    // The loop has set the minimum of level 3 to 0, so the industry's bound must be applied again.
    applyLevel3Bound();
}

NewAcctBook::BookSpec SYS_AcctBook_Create::bookSpec() const
{
    NewAcctBook::BookSpec spec;
    // Only the file name is trimmed; the other texts go into the book as they were typed.
    spec.fileName = txtAccountFileName_->text().trimmed();
    spec.bookName = Text1_->text();
    spec.currencyCode = Text2_->text();
    spec.currencyName = Text3_->text();
    spec.qtyDecimals = txtDecDigitsSL_->value();
    spec.priceDecimals = txtDecDigitsDJ_->value();
    spec.levels = Text4_->value();
    // Levels beyond the chosen number go in as 0, whatever their boxes show: 3 levels give for
    // example 3, 2, 2, 0, 0, 0.
    for (size_t i = 0; i < 6; ++i)
        spec.lengths[i] = int(i) < spec.levels ? lengthBoxes_[i]->value() : 0;
    spec.controller = Text11_->text();
    spec.startYear = int(vb::Val(Text12_->text()));
    spec.startMonth = int(vb::Val(Text13_->text()));
    spec.industryPosition = chosenIndustry_;
    // Covers both -1 and a position without an industry behind it, as when the list is empty;
    // either way the position goes in as -1 and tradeId keeps its initial value.
    if (chosenIndustry_ >= 0 && size_t(chosenIndustry_) < industries_.size())
        spec.tradeId = industries_[size_t(chosenIndustry_)].tradeId;
    else
        spec.industryPosition = -1;
    spec.userName = mdlGlobal::gstrUserName;
    spec.userPID = mdlGlobal::gstrUserPID;
    // For a book in the application folder spec.server stays as constructed.
    if (onServer())
        spec.server = server_->toString();
    return spec;
}

// Tests server_ as well as the box, so that SetOnServer(true) has no effect where no server is
// configured and callers may use server_ after a true result.
bool SYS_AcctBook_Create::onServer() const { return server_ && chkOnServer_->isChecked(); }

void SYS_AcctBook_Create::SetOnServer(bool onServer) { chkOnServer_->setChecked(onServer); }

bool SYS_AcctBook_Create::CreateBook()
{
    errorLabel_->Clear();
    const NewAcctBook::BookSpec spec = bookSpec();
    try {
        NewAcctBook::CreateBook(spec);
    } catch (const std::exception& error) {
        // The error belongs to no box, so no focus is passed. The false result keeps the wizard
        // open on its last page, from where the user can go back, change the entries and try
        // again.
        errorLabel_->Show(mdlGlobal::ReportError(error).description, nullptr, false, true);
        return false;
    }
    // Set only after the creation has succeeded, and from the same spec, so the path handed over
    // names the book just made.
    newBookPath_ = NewAcctBook::BookName(spec);
    return true;
}
