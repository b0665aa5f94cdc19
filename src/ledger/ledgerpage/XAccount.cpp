// The ledger page: state, format application, layout and the drawing of the page from its state.
#include "ledger/ledgerpage/XAccount.h"

#include "ledger/ledgerpage/BookFormats.h"
#include "ledger/setup/mAccountControls.h"
#include "platform/jet/MemoryRelease.h"
#include "platform/ui/FigureAdvances.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/WholeFigures.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QFrame>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using ledgerpage::Box;
using ledgerpage::PageCanvas;

namespace ledgerpage {

void PainterCanvas::fill(const Box& box, const QColor& colour) { painter_.fillRect(box.rect(), colour); }

void PainterCanvas::frame(const Box& box, const QColor& colour)
{
    // QPainter strokes a one-pixel outline at x and at x + width, so both sizes are reduced by
    // one. Without that the frame would land on the box's right and bottom edges, which count as
    // outside it.
    painter_.setPen(QPen(colour, 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1);
}

void PainterCanvas::line(int x1, int y1, int x2, int y2, const QColor& colour, int width)
{
    painter_.setPen(QPen(colour, width));
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::text(const Box& box, const QString& text, int flags, const QColor& colour, const QFont& font)
{
    painter_.setFont(font);
    painter_.setPen(colour);
    painter_.drawText(box.rect(), flags | Qt::TextSingleLine, text);
}

// A highlighter's stroke: each channel keeps the darker of the page and the tint, so the white paper
// turns pale yellow while ink, red and black keep their colour and the digits stay readable.
void PainterCanvas::highlight(const Box& box)
{
    // The mode in force is saved and put back before the edge is drawn. If Darken stayed set,
    // everything painted later on the same painter would blend with the page instead of covering
    // it.
    const QPainter::CompositionMode mode = painter_.compositionMode();
    painter_.setCompositionMode(QPainter::CompositionMode_Darken);
    painter_.fillRect(box.rect(), kHighlight);
    painter_.setCompositionMode(mode);
    painter_.setPen(QPen(kHighlightEdge, 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(box.left, box.top, box.right - box.left - 1, box.bottom - box.top - 1);
}

} // namespace ledgerpage

namespace {

// The head is three bands of kLineHeight: 0 to 20 for a group's caption, 20 to 40 for a column's
// own heading, and 40 to 60 for the digit units of an amount column. The drawing code uses these
// offsets as literals, so a change here has to be made there too.
constexpr int kHeadHeight = 60;
constexpr int kLineHeight = 20;
constexpr int kGridLeft = 19;
// A text column's text stands this far inside its cell on each side, and a widened column leaves
// this much more beyond its widest text, so that a figure does not touch the ruling.
constexpr int kTextInset = 2;
constexpr int kWidenedRoom = 6;
// Eighteen units, one for each cell that DigitCells can return at most. Cell i counted from the
// right takes character 17 - i: cell 0 gets 分, cell 2 gets 元.
const QString kDigitUnits = QStringLiteral("千百十万千百十亿千百十万千百十元角分");

// A cell whose whole text equals one of these is drawn centred in red by drawCellText, and
// WidenToContents does not let it widen its column. The comparison is exact, so a variant with
// other brackets or spaces needs its own entry, as the 账 and 帐 pairs show.
const QStringList& specialRowTexts()
{
    static const QStringList texts = {
        QStringLiteral("合计"), QStringLiteral("承上月"), QStringLiteral("承上月(未结账)"), QStringLiteral("承上月(未结帐)"),
        QStringLiteral("本期合计"), QStringLiteral("期初数"), QStringLiteral("初始化数据"), QStringLiteral("本期期初数"),
        QStringLiteral("本年年初数"), QStringLiteral("本年累计"), QStringLiteral("承上年"), QStringLiteral("昨日余额"),
        QStringLiteral("昨日余额(未结账)"), QStringLiteral("昨日余额(未结帐)"), QStringLiteral("本日合计"),
        QStringLiteral("无业务资料"), QStringLiteral("总计"), QStringLiteral("余额")};
    return texts;
}

// Head texts drawn as two halves, one above the other.
std::optional<std::pair<QString, QString>> splitHead(const QString& text)
{
    static const QStringList split = {QStringLiteral("借贷"), QStringLiteral("是否核销"), QStringLiteral("结算方式"),
                                      QStringLiteral("支票号码")};
    if (!split.contains(text))
        return std::nullopt;
    // Splits by character count: 是否核销 has four, so 是否 goes above and 核销 below. A text with an odd
    // count would put the extra character in the lower half.
    const int half = text.size() / 2;
    return std::pair{text.left(half), text.mid(half)};
}

// computeGeometry keeps 20 more pixels free below the grid for these codes.
bool isStockFormat(int code)
{
    return (code >= 101 && code <= 106) || (code >= 111 && code <= 117) || (code >= 121 && code <= 129);
}

QFont textFont() { return QFont(QStringLiteral("System"), 12); }
QFont digitFont() { return QFont(QStringLiteral("楷体_GB2312"), 9); }
QFont boxFont()
{
    QFont f(QStringLiteral("System"), 12);
    f.setBold(true);
    return f;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setFont(boxFont());
    l->move(x, y);
    l->setStyleSheet(QStringLiteral("color: rgb(0,127,0); background: transparent;"));
    l->adjustSize();
    return l;
}

QFrame* box(QWidget* parent, int x, int y, int w, int h)
{
    auto* f = new QFrame(parent);
    f->setGeometry(x, y, w, h);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    return f;
}

} // namespace

XAccount::XAccount(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    LabAccount = new QLabel(this);
    mAccount::SetControlFont(LabAccount, QStringLiteral("楷体_GB2312"), 22, true);
    LabAccount->setStyleSheet(QStringLiteral("color: rgb(0,127,0);"));
    LabAccountName = label(this, QString(), 0, 35);

    FraFacctid = box(this, 2, 58, 400, 47);
    dLabFacctid = label(FraFacctid, QStringLiteral("科目代码:"), 8, 3);
    LabFacctid = label(FraFacctid, QString(), 81, 3);
    dLabKmname = label(FraFacctid, QStringLiteral("科目名称:"), 8, 24);
    LabKmName = label(FraFacctid, QString(), 81, 24);

    frmXm = box(this, 0, 58, 480, 47);
    Label2 = label(frmXm, QStringLiteral("币别："), 8, 3);
    labBibie = label(frmXm, QString(), 60, 3);
    labXmName = label(frmXm, QString(), 200, 3);
    Label3 = label(frmXm, QStringLiteral("会计期间："), 8, 24);
    labXmTime = label(frmXm, QString(), 100, 24);

    FraAccountMonth = box(this, 0, 61, 189, 43);
    Label1 = label(FraAccountMonth, QStringLiteral("会计期间："), 8, 12);
    LabAccountMonth = label(FraAccountMonth, QString(), 100, 12);

    FraPage = box(this, 0, 42, 106, 40);
    dLabPage = label(FraPage, QStringLiteral("当前页:"), 4, 2);
    LabPage = label(FraPage, QString(), 70, 2);
    dLabPages = label(FraPage, QStringLiteral("总页数:"), 4, 21);
    LabPages = label(FraPage, QString(), 70, 21);

    VS = new QScrollBar(Qt::Vertical, this);
    HS = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {VS, HS}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus); // the keyboard always reaches the page
        // Events of both bars pass through this widget's eventFilter before the bars handle them.
        bar->installEventFilter(this);
    }
    connect(VS, &QScrollBar::valueChanged, this, [this](int v) { scrollVertically(v); });
    connect(HS, &QScrollBar::valueChanged, this, [this](int v) { scrollHorizontally(v); });

    PicDrag = new QWidget(this);
    PicDrag->setAutoFillBackground(true);
    QPalette dp = PicDrag->palette();
    dp.setColor(QPalette::Window, Qt::black);
    PicDrag->setPalette(dp);
    PicDrag->hide();

    // The four boxes start hidden and appear through their own setVisible methods. Their positions
    // overlap, so showing several at once stacks them.
    for (QFrame* f : {FraFacctid, frmXm, FraAccountMonth, FraPage})
        f->hide();
}

XAccount::~XAccount() = default;

// Looked up anew on each call, so assigning accountFormat_ is enough to switch layouts. The result
// is null for a code without a format, and callers then fall back to the values they were given or
// to defaults.
const ledgerpage::BookFormat* XAccount::format() const { return ledgerpage::FindFormat(accountFormat_); }

// ---------------------------------------------------------------- dimensions and format

void XAccount::redimension(int newRows, int newCols)
{
    // Column and row settings are reset only when a page that already had both dimensions gets new
    // ones that are also non-zero. While a page is still being sized up from zero they are kept.
    // Texts survive in both cases, as far as they fit.
    const bool wipe = newRows && newCols && rows_ && cols_;
    // Rows kept keep their texts; new rows share one blank row until a cell is written.
    const QStringList blank(std::max(newCols, 0));
    // a large account's page has a row here for each of its lines: taken in large pages at once
    if (newRows >= jet::kLargeRead && size_t(newRows) > texts_.capacity()) {
        // At least doubling the capacity keeps a page that grows a little at a time from moving
        // all its rows on each call: with room for 100,000 rows, asking for 100,001 reserves
        // 200,000. The reservation comes before the resize so that the new rows are built in the
        // block that was just prepared.
        texts_.reserve(std::max(size_t(newRows), texts_.capacity() * 2));
        jet::preferLargePages(texts_.data(), texts_.capacity() * sizeof(QStringList));
    }
    texts_.resize(std::max(newRows, 0), blank);
    // Resizing a line gives it storage of its own, so lines that already have the right width are
    // left alone and go on sharing the blank row.
    for (QStringList& line : texts_)
        if (line.size() != blank.size())
            line.resize(blank.size());
    if (wipe) {
        columns_.assign(std::max(newCols, 0), Column{});
        rowSizes_.assign(std::max(newRows, 0), RowSize{});
    } else {
        columns_.resize(std::max(newCols, 0));
        rowSizes_.resize(std::max(newRows, 0));
    }
    // Cell positions and measured widths belong to the old dimensions. With cells_ empty drawPage
    // paints nothing until computeCells runs again.
    cells_.clear();
    contentWidths_.clear();
    rows_ = newRows;
    cols_ = newCols;
}

void XAccount::setRows(int rows) { redimension(rows, cols_); }

void XAccount::setCols(int cols)
{
    // With a known format the argument is ignored. The count comes from the format, and an
    // analysis format adds one column for each debit and credit item, so 4 debit and 3 credit
    // items give f->cols + 7.
    if (const auto* f = format())
        cols = f->analysis ? f->cols + borrowCount_ + lendCount_ : f->cols;
    redimension(rows_, cols);
}

void XAccount::setFixCols(int fixCols) { fixCols_ = format() ? format()->fixCols : fixCols; }

void XAccount::setFixRows(int fixRows) { fixRows_ = format() ? 1 : fixRows; }

void XAccount::setAccountFormat(int code)
{
    // Set first, because setCols, setFixCols and setFixRows below all look the format up again. An
    // unknown code leaves the dimensions, currency names and caption as they were.
    accountFormat_ = code;
    const auto* f = format();
    if (!f)
        return;
    // Has to precede setCols, which adds these counts for an analysis format. Such a format keeps
    // the counts set earlier.
    if (!f->analysis)
        borrowCount_ = lendCount_ = 0;
    setCols(f->cols);
    setRows(5);
    setFixCols(f->fixCols);
    setFixRows(1);
    standerMoney_ = QStringLiteral("人民币");
    foreignMoney_ = QStringLiteral("美元");
    setAccountCaption(f->title);
}

void XAccount::setBorrowCount(int count)
{
    const auto* f = format();
    borrowCount_ = f && f->analysis ? std::max(count, 0) : 0;
    // The 0 is only a placeholder: setCols works out the real number from the format and the two
    // counts. Changing the number of columns on a sized page also resets the column and row
    // settings.
    if (f && f->analysis)
        setCols(0);
}

void XAccount::setLendCount(int count)
{
    const auto* f = format();
    lendCount_ = f && f->analysis ? std::max(count, 0) : 0;
    if (f && f->analysis)
        setCols(0);
}

// ---------------------------------------------------------------- cells, columns, rows

QString XAccount::TextArray(int row, int col) const
{
    if (row < 0 || row >= static_cast<int>(texts_.size()) || col < 0 || col >= texts_[row].size())
        return {};
    return cellText(row, col);
}

// Does no range check, so row and col must lie inside the page; TextArray is the checked way in. A
// row still read from the source is fetched from the reader at each call, other rows come from
// texts_.
QString XAccount::cellText(int row, int col) const
{
    return source_.reads(row) ? source_.reader(row, col) : texts_[row][col];
}

void XAccount::setRowSource(int first, int count, CellReader reader)
{
    // Widths measured from the previous contents no longer apply. Columns already widened keep
    // their width until the next layoutPage.
    contentWidths_.clear();
    if (!reader || count <= 0) {
        source_ = RowSource{};
        return;
    }
    // No row counts as written yet, so rows that were changed under an earlier source are read
    // from the new reader again. A null reader or a count of zero or less, handled above, drops
    // the source and shows texts_.
    source_ = RowSource{first, count, std::move(reader), std::vector<bool>(count, false)};
}

void XAccount::WidenToContents(const std::vector<int>& cols)
{
    const QFont font = textFont();
    const QFontMetrics metrics(font);
    const ui::FigureAdvances& figures = ui::FigureAdvancesOf(font);
    for (int col : cols) {
        if (col < 0 || col >= cols_)
            continue;
        // A large account has a row for each of its lines: a figure costs no shaping, another text
        // is measured once however often it stands in the column.
        QHash<QString, int> measured;
        const bool blankZero = isBlankZeroColumn(col);
        int widest = 0;
        // Starts at 1 because headings do not widen a column.
        for (int r = 1; r < rows_; ++r) {
            const QString text = cellText(r, col);
            if (text.isEmpty())
                continue;
            // A negative result marks a text that cannot be added up from the advances of single
            // figures, so it goes through the font metrics and the cache instead.
            int pixels = figures.figurePixels(text);
            if (pixels < 0) {
                if (specialRowTexts().contains(text))
                    continue; // drawn across the cell by its own rule
                auto found = measured.constFind(text);
                if (found == measured.constEnd())
                    found = measured.insert(text, metrics.horizontalAdvance(text));
                pixels = *found;
            }
            // The width comparison comes first so that the number is parsed only for a text that
            // would actually widen the column.
            if (pixels > widest && !(blankZero && vb::Val(text) == 0)) // a zero drawn blank takes no room
                widest = pixels;
        }
        // drawCellText loses kTextInset on both sides, so the room is added back here: a widest
        // text of 70 pixels asks for 70 + 4 + 6 = 80, which leaves 76 to draw in. Entries add up
        // over several calls, and the largest one for a column wins when they are applied.
        if (widest > 0)
            contentWidths_.push_back({col, widest + 2 * kTextInset + kWidenedRoom});
    }
    if (!laidOut_ || cells_.empty())
        return; // the next layout lays them over the format's widths
    // The order matters: cells are computed from the widened columns, and the scroll bars from the
    // cells. Laying out the bars also takes the page back to the first row and column.
    applyContentWidths();
    computeCells();
    layoutScrollBars();
    update();
}

void XAccount::applyContentWidths()
{
    // Columns are only ever widened here. Digit columns are skipped because their cells have a
    // fixed pitch of ten pixels, and a column with neither a width nor a saved width was hidden by
    // the format and stays hidden.
    for (const auto& [col, needed] : contentWidths_) {
        if (col >= cols_ || columns_[col].digits)
            continue;
        Column& c = columns_[col];
        // a column scrolled out of view keeps the width it comes back with
        int& width = c.width == 0 && c.savedWidth != 0 ? c.savedWidth : c.width;
        if (width > 0)
            width = std::max(width, needed);
    }
}

// Copies a whole row out of the source before its first write. The row is then served from texts_,
// so copying only the changed cell would leave the others blank. The flag is set after the copy
// and is indexed from the source's first row, not from the page's.
void XAccount::takeRow(int row)
{
    if (!source_.reads(row))
        return;
    QStringList& line = texts_[row];
    for (int c = 0; c < line.size(); ++c)
        line[c] = source_.reader(row, c);
    source_.ownRows[row - source_.first] = true;
}

void XAccount::setTextArray(int row, int col, const QString& text)
{
    // Positions outside the page are ignored without notice, and no repaint is requested: a caller
    // that fills many cells asks for one when it is done.
    if (row >= 0 && row < static_cast<int>(texts_.size()) && col >= 0 && col < texts_[row].size()) {
        takeRow(row);
        texts_[row][col] = text;
    }
}

void XAccount::setRowTexts(int row, QStringList texts)
{
    if (row < 0 || row >= static_cast<int>(texts_.size()))
        return;
    takeRow(row);
    QStringList& line = texts_[row];
    if (texts.size() == line.size()) {
        line = std::move(texts);
        return;
    }
    // With a different number of texts only the common part is replaced. Four texts for a row of
    // six leave columns 4 and 5 as they were, which is why the row was taken over from the source
    // first.
    for (int c = 0; c < std::min(texts.size(), line.size()); ++c)
        line[c] = texts[c];
}

bool XAccount::IsNumber(int col) const { return col >= 0 && col < cols_ && columns_[col].digits; }
void XAccount::setIsNumber(int col, bool digits)
{
    if (col >= 0 && col < cols_)
        columns_[col].digits = digits;
}
int XAccount::ColWidth(int col) const { return col >= 0 && col < cols_ ? columns_[col].width : 0; }
// The new width shows once the cells are computed again, for example by repaintPage. layoutPage
// overwrites it with the format's width or the default.
void XAccount::setColWidth(int col, int width)
{
    if (col >= 0 && col < cols_)
        columns_[col].width = width;
}
double XAccount::RowHeight(int row) const { return row >= 0 && row < rows_ ? rowSizes_[row].height : 0; }
// layoutPage puts back the standard heights. A height of 0 hides the row, and computeCells drops
// any fraction.
void XAccount::setRowHeight(int row, double height)
{
    if (row >= 0 && row < rows_)
        rowSizes_[row].height = height;
}
bool XAccount::MultiHead(int col) const { return col >= 0 && col < cols_ && columns_[col].multiHead; }
void XAccount::setMultiHead(int col, bool on)
{
    if (col >= 0 && col < cols_)
        columns_[col].multiHead = on;
}
int XAccount::ColAlignment(int col) const { return col >= 0 && col < cols_ ? columns_[col].alignment : 0; }
void XAccount::setColAlignment(int col, int alignment)
{
    if (col >= 0 && col < cols_)
        columns_[col].alignment = alignment;
}

// The value is stored unchecked; highlightArea returns an empty box for a position outside the
// page, so nothing is marked then.
void XAccount::setRow(int row)
{
    row_ = row;
    update();
}

void XAccount::setCol(int col)
{
    col_ = col;
    update();
}

// Empties the texts, headings included, and lets go of the source, but keeps the dimensions and
// the column settings. Format headings come back with the next repaintPage.
void XAccount::Clear()
{
    source_ = RowSource{};
    contentWidths_.clear();
    texts_.assign(std::max(rows_, 0), QStringList(std::max(cols_, 0), QString()));
}

QString XAccount::iTabldText(int row, int col) const
{
    return row >= 0 && row < 2 && col >= 0 && col < 13 ? largeTable_[row][col] : QString();
}
void XAccount::setiTabldText(int row, int col, const QString& text)
{
    if (row >= 0 && row < 2 && col >= 0 && col < 13) {
        largeTable_[row][col] = text;
        update();
    }
}
QString XAccount::ismallTabldText(int row, int col) const
{
    return row >= 0 && row < 2 && col >= 0 && col < 4 ? smallTable_[row][col] : QString();
}
void XAccount::setismallTabldText(int row, int col, const QString& text)
{
    if (row >= 0 && row < 2 && col >= 0 && col < 4) {
        smallTable_[row][col] = text;
        update();
    }
}

// ---------------------------------------------------------------- head texts and boxes

void XAccount::setAccountCaption(const QString& caption)
{
    accountCaption_ = caption;
    LabAccount->setText(caption);
    LabAccount->adjustSize();
    LabAccount->move((width() - LabAccount->width()) / 2, 0);
}

void XAccount::setAccountName(const QString& name)
{
    // The field keeps the bare name; only the label carries the suffix.
    accountName_ = name;
    LabAccountName->setText(name + QStringLiteral("专用账簿"));
    LabAccountName->adjustSize();
    LabAccountName->move((width() - LabAccountName->width()) / 2, 35);
}

void XAccount::setFacctid(const QString& code)
{
    facctid_ = code;
    LabFacctid->setText(code);
    LabFacctid->adjustSize();
}

void XAccount::setKmName(const QString& name)
{
    kmName_ = name;
    fitAccountName();
}

// The name shrinks one point at a time, down to 9, until it fits the account box.
void XAccount::fitAccountName()
{
    QFont font(QStringLiteral("System"), 12);
    const int room = FraFacctid->width() - 200;
    // Size 9 ends the loop without being measured, so a very long name is shown at 9 points even
    // if it does not fit. The first attempt uses System at 12, the smaller ones 宋体 at 11, 10 and
    // 9.
    while (font.pointSize() > 9) {
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(kmName_) <= room && metrics.height() <= 320)
            break;
        font = QFont(QStringLiteral("宋体"), font.pointSize() - 1);
    }
    LabKmName->setFont(font);
    LabKmName->setText(kmName_);
    LabKmName->adjustSize();
    // Centres the label in a 20-pixel band starting at 24: a label 16 pixels high lands at 26, so
    // a reduced font still lines up with its caption.
    LabKmName->move(81, 24 + (20 - LabKmName->height()) / 2);
}

void XAccount::setAccountMonth(int month)
{
    accountMonth_ = month;
    LabAccountMonth->setText(QString::number(month));
    LabAccountMonth->adjustSize();
}

void XAccount::setXmName(const QString& text)
{
    xmName_ = text;
    labXmName->setText(text);
    labXmName->adjustSize();
}
void XAccount::setXmTime(const QString& text)
{
    xmTime_ = text;
    labXmTime->setText(text);
    labXmTime->adjustSize();
}
void XAccount::setXmBibie(const QString& text)
{
    xmBibie_ = text;
    labBibie->setText(text);
    labBibie->adjustSize();
}
void XAccount::setlbl_Dm(const QString& caption)
{
    lblDm_ = caption;
    dLabFacctid->setText(caption);
    dLabFacctid->adjustSize();
}
void XAccount::setlbl_Name(const QString& caption)
{
    lblName_ = caption;
    dLabKmname->setText(caption);
    dLabKmname->adjustSize();
}
void XAccount::setFacctidVisible(bool on) { FraFacctid->setVisible(facctidVisible_ = on); }
void XAccount::setPageVisible(bool on) { FraPage->setVisible(pageVisible_ = on); }
void XAccount::setAccountMonthVisible(bool on) { FraAccountMonth->setVisible(accountMonthVisible_ = on); }
void XAccount::setXmFrameVisible(bool on) { frmXm->setVisible(xmFrameVisible_ = on); }
void XAccount::setXmNameVisible(bool on) { labXmName->setVisible(xmNameVisible_ = on); }
void XAccount::setXmTimeVisible(bool on)
{
    xmTimeVisible_ = on;
    labXmTime->setVisible(on);
    Label3->setVisible(on);
}

// The total number of pages, not to be confused with setpageCount, which takes the current page.
// From two pages on, layoutScrollBars shows the vertical bar.
void XAccount::setPageCounts(int pages)
{
    pageCounts_ = pages;
    LabPages->setText(QString::number(pages));
    LabPages->adjustSize();
}

void XAccount::setpageCount(int page)
{
    pageCount_ = page;
    LabPage->setText(QString::number(page));
    LabPage->adjustSize();
}

void XAccount::setVSBar(const QScrollBar* other)
{
    // Goes through this page's own bar, so the value is limited to its range and a real change
    // scrolls the page through the connected handler.
    if (other)
        VS->setValue(other->value());
}

bool XAccount::EnalbleD() const { return isEnabled(); }
void XAccount::setEnalbleD(bool enabled) { setEnabled(enabled); }

// ---------------------------------------------------------------- layout

void XAccount::refresh()
{
    // A full refresh starts over: layoutPage resets the widths, heights, current cell and scroll
    // position. repaintPage is the lighter way that keeps them.
    overlays_.clear();
    layoutPage();
}

void XAccount::placeHeaderBoxes()
{
    FraFacctid->setGeometry(2, 58, std::max(width() - 30, 1), 47);
    FraPage->move(width() - FraPage->width(), accountFormat_ == 301 ? 16 : 42);
    LabAccount->adjustSize();
    LabAccount->move((width() - LabAccount->width()) / 2, 0);
    LabAccountName->adjustSize();
    LabAccountName->move((width() - LabAccountName->width()) / 2, 35);
}

// Reads the account box's position and height, so placeHeaderBoxes has to run first. With the box
// at 58 and 47 high the grid starts at 107; a widget 700 high leaves 673 usable, hence (673 - 107)
// / 20 = 28 whole lines and a bottom at 667. linesPerPage_ includes the three lines that the head
// occupies.
void XAccount::computeGeometry()
{
    const int top = FraFacctid->y() + FraFacctid->height() + 2 + (accountFormat_ == 301 ? 20 : 0);
    int usable = height() - 27 - (isStockFormat(accountFormat_) ? 20 : 0);
    grid_.left = kGridLeft;
    grid_.top = top;
    grid_.right = width() - 30;
    grid_.bottom = top + kLineHeight * std::max(0, (usable - top) / kLineHeight);
    outer_ = {17, grid_.top - 2, width() - 28, grid_.bottom + 2};
    linesPerPage_ = (grid_.bottom - grid_.top) / kLineHeight;
}

void XAccount::layoutPage()
{
    placeHeaderBoxes();
    // Stays false when the page has no rows or no columns, which keeps drawPage, repaintPage and
    // resizeEvent from touching cells that do not exist.
    laidOut_ = false;
    if (rows_ == 0 || cols_ == 0) {
        update();
        return;
    }
    computeGeometry();

    for (int r = 0; r < rows_; ++r)
        rowSizes_[r] = {double(r == 0 ? kHeadHeight : kLineHeight), 0};
    for (Column& c : columns_) {
        c.width = ledgerpage::kDefaultColumnWidth;
        c.savedWidth = 0;
    }
    row_ = 1;
    col_ = fixCols_;
    // Defaults are in place by now; the format's widths replace them, and the measured widths may
    // then enlarge those. In another order the wider columns would be lost.
    applyFormatSizes();
    applyContentWidths();
    // Must be set before repaintPage, which does nothing otherwise. The scroll bars come last
    // because they need the cells and page count that repaintPage produces.
    laidOut_ = true;
    repaintPage();
    layoutScrollBars();
}

void XAccount::applyFormatSizes()
{
    const auto* f = format();
    if (!f)
        return;
    for (int c = 0; c < cols_; ++c) {
        if (c < static_cast<int>(f->columns.size())) {
            const auto& spec = f->columns[c];
            columns_[c].width = spec.voucherOfStock && jxcFormat_ == 1 ? 0 : spec.width;
            columns_[c].digits = spec.digits;
        } else {
            // Columns beyond the format's list are the debit and credit items of an analysis
            // format and hold amounts; in other formats they are plain text columns.
            columns_[c].width = f->analysis ? ledgerpage::kAmountColumnWidth : ledgerpage::kDefaultColumnWidth;
            columns_[c].digits = f->analysis;
        }
    }
    // Format 10 hides optional columns by giving them width 0. The ranges may overlap, and
    // savedWidth is 0 at this point, so applyContentWidths does not bring the hidden columns back.
    if (accountFormat_ == 10) {
        auto hide = [this](int from, int to) {
            for (int c = from; c <= to && c < cols_; ++c)
                columns_[c].width = 0;
        };
        if (onlyDisplayNcs_)
            hide(2, 3);
        if (onlyDisplayRest_)
            hide(4, 9);
        if (!onlyDisplaySumHappen_)
            hide(8, 9);
    }
}

// Places rows and columns one after another from the grid's corner. A hidden one has size 0 and
// takes no room. Positions may run past the grid, so drawing code passes its boxes through clip or
// compares with grid_.
void XAccount::computeCells()
{
    std::vector<int> tops(std::max(rows_, 0)), heights(std::max(rows_, 0));
    int y = grid_.top;
    for (int r = 0; r < rows_; ++r) {
        tops[r] = y;
        heights[r] = static_cast<int>(rowSizes_[r].height);
        y += heights[r];
    }
    std::vector<int> lefts(std::max(cols_, 0)), widths(std::max(cols_, 0));
    int x = grid_.left;
    for (int c = 0; c < cols_; ++c) {
        lefts[c] = x;
        widths[c] = columns_[c].width;
        x += widths[c];
    }
    cells_.assign(std::move(tops), std::move(heights), std::move(lefts), std::move(widths));
}

void XAccount::writeFormatHeads()
{
    const auto* f = format();
    if (!f || rows_ == 0)
        return;
    for (int c = 0; c < std::min<int>(cols_, f->columns.size()); ++c) {
        const auto& spec = f->columns[c];
        // Only a heading the format defines replaces the text in row 0, so item names written
        // there for analysis columns remain. multiHead is only switched on here, never off.
        if (!spec.head.isEmpty())
            setTextArray(0, c, spec.head);
        if (spec.multiHead)
            columns_[c].multiHead = true;
    }
}

void XAccount::repaintPage()
{
    if (!laidOut_)
        return;
    // Texts laid over the page do not outlive a repaint of this kind; they have to be shown again
    // afterwards.
    overlays_.clear();
    computeCells();
    writeFormatHeads();
    placeHeaderBoxes();
    updatePageCounters();
    update();
}

void XAccount::updatePageCounters()
{
    const int perPage = dataRowsPerPage();
    if (perPage <= 0)
        return;
    // Row 0 is the head and does not count: 50 data rows at 20 a page give ceil(2.5) = 3 pages.
    // The cast to double keeps the division from dropping the remainder.
    setPageCounts(static_cast<int>(std::ceil(double(rows_ - 1) / perPage)));
    for (int r = 1; r < rows_; ++r) {
        if (rowSizes_[r].height != 0) {
            // The first row with a height sets the current page. At 20 rows a page, row 1 gives
            // page 1 and row 21 gives page 2; any row from 2 on already counts as page 2, because
            // the division is rounded up.
            setpageCount(static_cast<int>(std::ceil(double(r - 1) / perPage)) + 1);
            return;
        }
    }
}

void XAccount::layoutScrollBars()
{
    // Needs computed cells and at least one row. The right edge is not clipped, so it shows
    // whether the columns run past the grid.
    const int lastRight = cols_ > 0 ? cells_[0][cols_ - 1].right : 0;
    if (lastRight > grid_.right) {
        HS->setGeometry(outer_.left, outer_.bottom + 1, outer_.right - outer_.left, 16);
        HS->setRange(0, std::max(0, cols_ - fixCols_ - 1));
        HS->setSingleStep(1);
        HS->setPageStep(1);
        HS->show();
        HS->setValue(0);
    } else {
        HS->hide();
    }
    // Called directly because setValue(0) emits no signal when the bar already stands at 0, and
    // because a hidden bar must leave no column scrolled away.
    scrollHorizontally(0);
    if (pageCounts_ >= 2) {
        VS->setGeometry(outer_.right + 1, outer_.top, 16, outer_.bottom - outer_.top);
        // The maximum is the number of data rows that do not fit: (rows_ - 1) - (linesPerPage_ -
        // 3), the head taking three lines. With 51 rows and 28 lines that is 50 - 25 = 25.
        VS->setRange(0, std::max(0, rows_ - linesPerPage_ + 2));
        VS->setSingleStep(1);
        VS->setPageStep(std::max(1, dataRowsPerPage()));
        VS->show();
        VS->setValue(0);
    } else {
        VS->hide();
    }
    scrollVertically(0);
}

// Limits all four edges to the grid's right and bottom, so a box wholly beyond them collapses and
// isEmpty reports it. With the grid ending at 800, a box from 850 to 900 becomes 800 to 800. The
// grid's left and top are not checked.
Box XAccount::clip(Box b) const
{
    b.right = std::min(b.right, grid_.right);
    b.left = std::min(b.left, grid_.right);
    b.bottom = std::min(b.bottom, grid_.bottom);
    b.top = std::min(b.top, grid_.bottom);
    return b;
}

Box XAccount::CellRect(int row, int col) const
{
    if (row < 0 || row >= static_cast<int>(cells_.size()) || col < 0 || col >= cols_)
        return {};
    return cells_[row][col];
}

// Ten pixels a digit after four for the margins: a width of 124 gives 12 cells, and from 184 on it
// stays at 18, the number of units in kDigitUnits. A hidden column gives 0.
int XAccount::DigitCells(int width) { return std::min((width - 4) / 10, 18); }

bool XAccount::isLeftColumn(int col) const
{
    const auto* f = format();
    // Columns past the format's list count as not left-aligned. col must not be negative, since
    // only the upper end is checked.
    return f && col < static_cast<int>(f->columns.size()) && f->columns[col].left;
}

bool XAccount::isBlankZeroColumn(int col) const
{
    const auto* f = format();
    return f && col < static_cast<int>(f->columns.size()) && f->columns[col].blankZero;
}

// ---------------------------------------------------------------- drawing

void XAccount::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ledgerpage::PainterCanvas canvas(painter);
    drawPage(canvas);
}

// A window fills and lays out its page before it is shown and maximised, so the grid follows every
// resize; widths, the current cell and the scroll position survive it.
void XAccount::resizeEvent(QResizeEvent*)
{
    FraFacctid->resize(std::max(width() - 30, 1), FraFacctid->height());
    placeHeaderBoxes();
    if (!laidOut_)
        return;
    // Read before layoutScrollBars sets both bars to 0, and limited to the new range when put
    // back. isHidden is asked rather than isVisible because a bar that has been shown still
    // reports itself invisible while its window is not yet open.
    const int rowsHidden = VS->isHidden() ? 0 : VS->value();
    const int columnsHidden = HS->isHidden() ? 0 : HS->value();
    const int row = row_, col = col_;
    computeGeometry();
    computeCells();
    updatePageCounters();
    layoutScrollBars();
    if (!HS->isHidden())
        HS->setValue(std::min(columnsHidden, HS->maximum()));
    if (!VS->isHidden())
        VS->setValue(std::min(rowsHidden, VS->maximum()));
    row_ = row;
    col_ = col;
    update();
}

// Paints in layers and changes no state. White ground and ruling come first, group captions then
// wipe the ruling beneath them, and cell texts and overlays follow. The highlight has to be last:
// it darkens what is already there, and a white fill after it would cover it.
void XAccount::drawPage(PageCanvas& canvas) const
{
    if (!laidOut_ || cells_.empty())
        return;
    canvas.fill(outer_, Qt::white);
    Box frame = outer_;
    // Extends the outer frame upwards around the 40-pixel asset card, plus its 2-pixel margin.
    if (accountFormat_ == 301)
        frame.top = outer_.top - 42;
    canvas.frame(frame, ledgerpage::kInk);
    canvas.frame(grid_, ledgerpage::kInk);
    if (accountFormat_ == 301)
        drawAssetCard(canvas);
    int lastBottom = grid_.top;
    drawRuling(canvas, lastBottom);
    for (int c = 0; c < cols_; ++c)
        if (columns_[c].digits)
            drawDigitCells(canvas, c);
    drawGroupHeads(canvas);
    // Scrolled-off rows have no box: their texts are not fetched.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (!CellRect(r, c).isEmpty())
                drawCellText(canvas, r, c, cellText(r, c));
    for (const Overlay& o : overlays_) {
        if (o.erase) {
            const Box cell = CellRect(o.row, o.col);
            // The fill stays two pixels clear of the left, top and right edges. It can reach
            // cell.bottom because that row belongs to the next cell, so the ruled line there is
            // kept.
            canvas.fill(clip({cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom}), Qt::white);
        }
        drawCellText(canvas, o.row, o.col, o.text);
    }
    const QRect title = LabAccount->geometry();
    for (int dy : {2, 4})
        canvas.line(title.left() - 50, title.bottom() + dy, title.right() + 50, title.bottom() + dy, ledgerpage::kInk, 1);
    // Blank ruled lines down to the grid bottom on a short page.
    const int lineRight = std::min(cells_[0][cols_ - 1].right, grid_.right);
    int y = lastBottom;
    // The head counts as one row but fills three lines, so the count can be too high and the check
    // against the grid's bottom ends the loop. With a grid from 107 to 667 and 5 rows, the count
    // is 23, ruling resumes below 247, and 20 lines are drawn, the last at 647.
    for (int missing = linesPerPage_ - rows_; missing > 0; --missing) {
        y += kLineHeight;
        if (y >= grid_.bottom)
            break;
        canvas.line(grid_.left, y, lineRight, y, ledgerpage::kInk, 1);
    }
    drawHighlight(canvas);
}

void XAccount::drawRuling(PageCanvas& canvas, int& lastBottom) const
{
    const int lineRight = std::min(cells_[0][cols_ - 1].right, grid_.right);
    int y = grid_.top;
    for (int r = 0; r < rows_; ++r) {
        const int h = static_cast<int>(rowSizes_[r].height);
        if (h == 0)
            continue;
        y += h;
        // A line on the grid's bottom is left out because the grid's frame is already there.
        // lastBottom therefore names the last line really drawn, which is where drawPage continues
        // with blank lines.
        if (y >= grid_.bottom)
            break;
        canvas.line(grid_.left, y, lineRight, y, ledgerpage::kInk, 1);
        lastBottom = y;
    }
    int x = grid_.left;
    for (int c = 0; c < cols_; ++c) {
        if (columns_[c].width == 0)
            continue;
        x += columns_[c].width;
        if (x >= grid_.right)
            break;
        canvas.line(x, grid_.top, x, grid_.bottom, ledgerpage::kInk, 1);
    }
}

void XAccount::drawDigitCells(PageCanvas& canvas, int col) const
{
    const Box head = cells_[0][col];
    if (head.isEmpty() || head.left >= grid_.right)
        return;
    const int n = DigitCells(head.right - head.left);
    const int top = head.top;
    canvas.line(head.left, top + 40, std::min(head.right, grid_.right), top + 40, ledgerpage::kInk, 1);
    for (int i = 0; i <= n; ++i) {
        // Separators and digit cells are measured from the column's right edge, two pixels in, so
        // any spare width ends up on the left. drawAmount uses the same offsets; changing one
        // alone would push the figures off their cells.
        const int x = head.right - 10 * i - 2;
        if (x < grid_.right - 2)
            canvas.line(x, top + 40, x, grid_.bottom, ledgerpage::kInk, 1);
    }
    for (int i = 0; i < n; ++i) {
        const int x = head.right - 10 * i - 12;
        const Box cell = clip({x, top + 40, x + 10, top + 60});
        if (!cell.isEmpty())
            canvas.text(cell, kDigitUnits.mid(17 - i, 1), Qt::AlignCenter, ledgerpage::kInk, digitFont());
    }
    // Two cells of ten pixels plus the margin of two: the red line separates 角 and 分 from 元 and
    // serves as the decimal point.
    if (n > 2 && head.right - 22 < grid_.right)
        canvas.line(head.right - 22, top + 40, head.right - 22, grid_.bottom, ledgerpage::kRed, 1);
    if (n > 5) {
        // Heavier lines mark groups of three digits to the left of the two decimal cells. In a
        // column 114 wide with 11 cells, the line for 11 would fall on head.left + 2 and is left
        // out, so it does not thicken the column's own edge.
        for (int k : {5, 8, 11, 14, 17}) {
            if (k > n)
                break;
            const int x = head.right - 10 * k - 2;
            if (x > head.left + 2 && x < grid_.right - 2)
                canvas.line(x, top + 41, x, grid_.bottom - 1, ledgerpage::kInk, 2);
        }
    }
}

void XAccount::drawGroupHeads(PageCanvas& canvas) const
{
    const auto* f = format();
    if (!f)
        return;
    using ledgerpage::GroupKind;
    using ledgerpage::CaptionSource;
    const QFont font = textFont();
    const int top = grid_.top;
    // from and to are offsets from the grid's top within the 60-pixel head. Columns past the end
    // are skipped, so a group may reach beyond the page, and hidden columns yield an empty box.
    auto sub = [&](int col, const QString& text, int from, int to) {
        if (col >= cols_)
            return;
        const Box cell = cells_[0][col];
        const Box b = clip({cell.left + 2, top + from, cell.right - 2, top + to});
        if (!b.isEmpty())
            canvas.text(b, text, Qt::AlignCenter, Qt::black, font);
    };
    auto split = [&](int col) {
        sub(col, QStringLiteral("借"), 20, 40);
        sub(col, QStringLiteral("贷"), 40, 60);
    };
    for (const auto& g : f->groups) {
        int first = g.first;
        int count = g.count;
        if (g.analysisDebit) {
            count = borrowCount_;
        } else if (g.analysisCredit) {
            // Credit items follow directly after the debit items, which start at column 9 in this
            // calculation: with 4 debit items the credit group starts at 13.
            first = 9 + borrowCount_;
            count = lendCount_;
        }
        if (count <= 0 || first >= cols_)
            continue;
        const int last = std::min(first + count, cols_) - 1;
        const Box span = clip({cells_[0][first].left, top, cells_[0][last].right, top + 21});
        if (span.isEmpty())
            continue;
        QString caption = g.caption;
        switch (g.source) {
        case CaptionSource::Year: caption = accountYear_ + QStringLiteral("年"); break;
        case CaptionSource::ForeignMoney: caption = foreignMoney_; break;
        case CaptionSource::StanderMoney: caption = standerMoney_; break;
        case CaptionSource::QuantityUnit: caption = QStringLiteral("数量(单位:") + quantityUnit_ + u')'; break;
        case CaptionSource::Fixed: break;
        }
        // Removes the vertical ruling that crosses the caption, one pixel inside the span so that
        // its outer lines remain. The line at top + 20 then closes the caption off from the
        // headings below.
        canvas.fill({span.left + 1, span.top + 1, span.right - 1, span.bottom - 1}, Qt::white);
        canvas.text(span, caption, Qt::AlignCenter, Qt::black, font);
        canvas.line(span.left, top + 20, span.right, top + 20, ledgerpage::kInk, 1);
        switch (g.kind) {
        case GroupKind::Date:
            sub(first, QStringLiteral("月"), 20, 60);
            sub(first + 1, QStringLiteral("日"), 20, 60);
            break;
        case GroupKind::Voucher:
            sub(first, QStringLiteral("字"), 20, 60);
            sub(first + 1, QStringLiteral("号"), 20, 60);
            break;
        // Headings over amount columns end at 41, because the strip from 40 to 60 holds the digit
        // units. Quantity headings have no such strip and run down to 60.
        case GroupKind::Amount:
            sub(first, QStringLiteral("借方"), 20, 41);
            sub(first + 1, QStringLiteral("贷方"), 20, 41);
            split(first + 2);
            sub(first + 3, QStringLiteral("余额"), 20, 41);
            break;
        case GroupKind::Quantity:
            sub(first, QStringLiteral("借方"), 20, 60);
            sub(first + 1, QStringLiteral("贷方"), 20, 60);
            split(first + 2);
            sub(first + 3, QStringLiteral("结余"), 20, 60);
            break;
        case GroupKind::QuantityPriceAmount:
            sub(first, QStringLiteral("数量"), 20, 60);
            sub(first + 1, QStringLiteral("单价"), 20, 60);
            sub(first + 2, QStringLiteral("金额"), 20, 41);
            break;
        case GroupKind::DebitCreditPair:
            sub(first, QStringLiteral("借方"), 20, 41);
            sub(first + 1, QStringLiteral("贷方"), 20, 41);
            break;
        case GroupKind::Caption: break;
        }
    }
}

void XAccount::drawAssetCard(PageCanvas& canvas) const
{
    const Box card{outer_.left + 2, outer_.top - 40, outer_.right - 2, outer_.top};
    // The 264 is everything in the outer width that is not shared out: 20 for the narrow column,
    // six times 40, and 2 on each side of the card. The six shares add up to 1, so the table fills
    // the card apart from pixels lost in rounding down.
    const double d = (outer_.right - outer_.left) - 264;
    QFont captionFont(QStringLiteral("宋体"), 8);
    QFont valueFont(QStringLiteral("宋体"), 10);
    canvas.frame(card, ledgerpage::kInk);
    // Large table: six shares of d, a narrow column and six of 40 pixels.
    const double shares[] = {0.10, 0.18, 0.08, 0.18, 0.14, 0.32};
    std::vector<int> edges{card.left};
    for (int c = 0; c < 13; ++c)
        edges.push_back(edges.back() + (c < 6 ? static_cast<int>(d * shares[c]) : c == 6 ? 20 : 40));
    auto large = [&](int row, int col) {
        return Box{edges[col], row == 0 ? card.top : card.top + 20, edges[col + 1], row == 0 ? card.top + 20 : card.bottom};
    };
    const QString captions[2][6] = {{QStringLiteral("使用年限"), {}, QStringLiteral("折旧率"), {}, QStringLiteral("使用单位"), {}},
                                    {QStringLiteral("残值"), {}, QStringLiteral("折旧额"), {}, QStringLiteral("停止使用期限"), {}}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; c += 2)
            canvas.text(large(r, c), captions[r][c], Qt::AlignCenter, ledgerpage::kInk, captionFont);
    for (int c = 7; c < 13; ++c)
        canvas.text(large(0, c), QStringList{QStringLiteral("名称"), QStringLiteral("规格"), QStringLiteral("数量")}[(c - 7) % 3],
                    Qt::AlignCenter, ledgerpage::kInk, captionFont);
    for (int c = 0; c < 12; ++c)
        canvas.line(edges[c + 1], card.top, edges[c + 1], card.bottom, ledgerpage::kInk, 1);
    // The middle line is drawn in two pieces and leaves out column 6, which is a single tall cell
    // with its three characters stacked 13 pixels apart.
    canvas.line(edges[0], card.top + 20, edges[6], card.top + 20, ledgerpage::kInk, 1);
    canvas.line(edges[7], card.top + 20, edges[13], card.top + 20, ledgerpage::kInk, 1);
    const QString attached[] = {QStringLiteral("附"), QStringLiteral("属"), QStringLiteral("品")};
    for (int i = 0; i < 3; ++i)
        canvas.text({edges[6], card.top + 1 + 13 * i, edges[7], card.top + 14 + 13 * i}, attached[i], Qt::AlignCenter,
                    ledgerpage::kInk, captionFont);
    // Odd columns hold the values between the captions, so only entries 1, 3 and 5 of each
    // largeTable_ row are read here; the small table likewise uses 1 and 3.
    for (int r = 0; r < 2; ++r)
        for (int c : {1, 3, 5}) {
            const Box cell = large(r, c);
            const Box inner{cell.left + 1, cell.top + 2, cell.right - 1, cell.bottom - 2};
            canvas.fill(inner, Qt::white);
            canvas.text(inner, largeTable_[r][c], Qt::AlignLeft | Qt::AlignVCenter, Qt::black, valueFont);
        }
    // Small table above the box.
    const double small[] = {0.1, 0.4, 0.1, 0.4};
    int x = card.left;
    for (int c = 0; c < 4; ++c) {
        const int w = static_cast<int>(d * 0.6 * small[c]);
        for (int r = 0; r < 2; ++r) {
            const Box cell{x, card.top - 44 + 20 * r, x + w, card.top - 24 + 20 * r};
            if (c % 2 == 0) {
                const QString names[2][2] = {{QStringLiteral("单位"), QStringLiteral("编号")},
                                             {QStringLiteral("类别"), QStringLiteral("名称")}};
                canvas.text(cell, names[r][c / 2], Qt::AlignCenter, ledgerpage::kInk, captionFont);
            } else {
                canvas.line(cell.left, cell.bottom - 2, cell.right, cell.bottom - 2, ledgerpage::kInk, 1);
                const Box inner{cell.left + 1, cell.top + 2, cell.right - 1, cell.bottom - 2};
                canvas.text(inner, smallTable_[r][c], Qt::AlignLeft | Qt::AlignVCenter, Qt::black, valueFont);
            }
        }
        x += w;
    }
}

void XAccount::drawAmount(PageCanvas& canvas, const Box& cell, const QString& text) const
{
    // Text that does not parse, and zero, leave the cells blank. The units go one digit to a cell
    // from the right, so the last two fall under 角 and 分. The minus sign is removed and shown by
    // red alone.
    const std::optional<vb::Scaled> cents = vb::Scaled::tryParse(text, 0);
    if (!cents || cents->isZero())
        return;
    const QColor colour = cents->units() < 0 ? ledgerpage::kRed : ledgerpage::kInk;
    const QString shown = ui::DigitCellsText(QString::number(cents->units()).remove(u'-'), DigitCells(cell.right - cell.left));
    const QFont font = textFont();
    for (int i = 0; i < shown.size(); ++i) {
        // Digit i from the right takes the i-th cell: for 12345 the 5 is drawn from right - 12 to
        // right - 2 under 分, and the 3 two cells further left under 元.
        const int x = cell.right - 10 * i - 12;
        const Box b = clip({x, cell.top, x + 10, cell.bottom});
        if (!b.isEmpty())
            canvas.text(b, shown.mid(shown.size() - 1 - i, 1), Qt::AlignCenter, colour, font);
    }
}

void XAccount::drawHeadText(PageCanvas& canvas, const Box& cell, int col, const QString& text) const
{
    const QFont font = textFont();
    if (columns_[col].digits) {
        // Stops at 40 to leave the units strip free, and starts at 20 when a group caption stands
        // above the column.
        const Box b = clip({cell.left + 2, cell.top + (columns_[col].multiHead ? 20 : 0), cell.right - 2, cell.top + 40});
        if (!b.isEmpty())
            canvas.text(b, text, Qt::AlignCenter, ledgerpage::kInk, font);
        return;
    }
    const Box inset{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom};
    if (const auto halves = splitHead(text)) {
        // In a 60-pixel head the halves meet around 30: the upper one is aligned to its bottom and
        // the lower one to its top, so they read as one heading.
        const int middle = (cell.top + cell.bottom) / 2;
        const Box upper = clip({inset.left, inset.top, inset.right, middle - 1});
        const Box lower = clip({inset.left, middle + 1, inset.right, inset.bottom});
        if (!upper.isEmpty())
            canvas.text(upper, halves->first, Qt::AlignHCenter | Qt::AlignBottom, ledgerpage::kInk, font);
        if (!lower.isEmpty())
            canvas.text(lower, halves->second, Qt::AlignHCenter | Qt::AlignTop, ledgerpage::kInk, font);
        return;
    }
    const Box b = clip(inset);
    if (!b.isEmpty())
        canvas.text(b, text, Qt::AlignCenter, ledgerpage::kInk, font);
}

void XAccount::drawCellText(PageCanvas& canvas, int row, int col, const QString& text) const
{
    const Box cell = CellRect(row, col);
    if (cell.isEmpty() || text.isEmpty())
        return;
    if (row == 0) {
        drawHeadText(canvas, cell, col, text);
        return;
    }
    // Digit columns are settled before the special texts are looked at, so a word such as 合计 in an
    // amount column is handled as an amount, not drawn in red.
    if (columns_[col].digits) {
        drawAmount(canvas, cell, text);
        return;
    }
    if (isBlankZeroColumn(col) && vb::Val(text) == 0)
        return;
    const Box b = clip({cell.left + kTextInset, cell.top + 2, cell.right - kTextInset, cell.bottom});
    if (b.isEmpty())
        return;
    if (specialRowTexts().contains(text)) {
        canvas.text(b, text, Qt::AlignCenter, ledgerpage::kRed, textFont());
        return;
    }
    // The format's left flag outranks the column's own alignment, where 0 is centred, 1 left and 2
    // right. Any other value draws nothing.
    int flags = 0;
    if (isLeftColumn(col))
        flags = Qt::AlignLeft;
    else if (columns_[col].alignment == 0)
        flags = Qt::AlignHCenter;
    else if (columns_[col].alignment == 1)
        flags = Qt::AlignLeft;
    else if (columns_[col].alignment == 2)
        flags = Qt::AlignRight;
    else
        return;
    // A quantity, price or rate in a column of text is shown whole or as "#" across, never clipped.
    const QFont font = textFont();
    // The room is that of the clipped box, so a column cut off by the grid's edge is judged by the
    // part that can be seen.
    canvas.text(b, ui::WholeText(text, QFontMetrics(font), b.right - b.left), flags | Qt::AlignVCenter, Qt::black, font);
}

// The current position decides the shape: in the head row, the whole column below the head; in a
// fixed column, the row across the other columns; elsewhere, the single cell. A cell scrolled out
// of view gives an empty box and no highlight.
Box XAccount::highlightArea() const
{
    if (row_ < 0 || row_ >= rows_ || col_ < 0 || col_ >= cols_ || cells_.empty())
        return {};
    Box area;
    if (row_ == 0) {
        const Box head = cells_[0][col_];
        area = {head.left, cells_.size() > 1 ? cells_[1][col_].top : head.bottom, head.right, grid_.bottom};
    } else if (col_ < fixCols_) {
        const Box cell = cells_[row_][col_];
        const int from = fixCols_ < cols_ ? cells_[row_][fixCols_].left : cell.right;
        area = {from, cell.top, cells_[row_][cols_ - 1].right, cell.bottom};
    } else {
        area = cells_[row_][col_];
    }
    return clip(area);
}

void XAccount::drawHighlight(PageCanvas& canvas) const
{
    const Box area = highlightArea();
    if (!area.isEmpty())
        canvas.highlight(area);
}

// ---------------------------------------------------------------- text drawn over the page

void XAccount::ShowText(int row, int col, const QString& text)
{
    // Adds the text on top of what the cell already shows and lets the repaint come with the event
    // loop. Overlays pile up in call order until refresh or repaintPage clears them.
    overlays_.push_back({row, col, text, false});
    update();
}

void XAccount::ShowTextWuq(int row, int col, const QString& text)
{
    // Unlike ShowText, the cell is wiped white first, and repaint draws at once, so the text is
    // visible before the caller goes on.
    overlays_.push_back({row, col, text, true});
    repaint();
}
