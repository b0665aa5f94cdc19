// The sheet's input: the edit box that moves over fields and cells, the digit caret of amount cells,
// the keys and the mouse. The host hears every key and click first and may cancel it; the model
// keeps where the input is, so that the paint and the host read the same state.
#include "inventory/sheet/JxcSheet.h"

#include "inventory/store/JxcNumberEdit.h"
#include "platform/ui/AmountKeys.h"
#include "inventory/sheet/JxcSheetDigits.h"
#include "platform/ui/Glyphs.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/vb.h"
#include "vouchers/entry/DigitCells.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

namespace jxcsheet {

// A lookup icon beside a header field (1 to 20) or the code cell of the grid (0).
class LookupIcon : public QWidget {
public:
    LookupIcon(int index, JxcSheet* sheet) : QWidget(sheet), m_index(index), m_sheet(sheet)
    {
        setObjectName(QStringLiteral("imgDm%1").arg(index));
        resize(12, 16);
        setCursor(Qt::PointingHandCursor);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        ui::paintGlyph(p, ui::Glyph::Search, QRectF(0, 2, 12, 12), QColor(0, 0, 127));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            emit m_sheet->imgClick(m_index);
    }

private:
    int m_index;
    JxcSheet* m_sheet;
};

namespace {

constexpr int kDefaultMaxLength = 50;
constexpr int kCaretBlinkMs = 500;

bool isRefusedChar(QChar c) { return c == u' ' || c == u'\'' || c == u'|'; }

qsizetype refusedCount(const QString& text) { return std::count_if(text.begin(), text.end(), isRefusedChar); }

// The edit box takes no space, apostrophe or bar, typed or pasted; what the host put there stays.
// The box validates its new text before it shows it, so the comparison is with the text last shown.
class RefusedChars : public QValidator {
public:
    explicit RefusedChars(QLineEdit* box) : QValidator(box)
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
    }
    State validate(QString& input, int&) const override
    {
        return refusedCount(input) > refusedCount(m_shown) ? Invalid : Acceptable;
    }

private:
    QString m_shown;
};

// The modes whose code column has no lookup icon: the documents drawn from another, whose goods come
// with the source.
bool codeColumnWithoutIcon(int mode)
{
    return (mode >= 6 && mode <= 9) || (mode >= 25 && mode <= 29);
}

bool isMoveKey(int key) { return key >= ui::vbKeyPageUp && key <= ui::vbKeyDown; }
bool isModifierKey(int key) { return key == ui::vbKeyShift || key == ui::vbKeyControl || key == ui::vbKeyMenu; }

} // namespace

JxcSheet::JxcSheet(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(633, 408);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Text1"));
    m_edit->setFrame(false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; }"));
    QFont font(QStringLiteral("system"));
    font.setPixelSize(12);
    m_edit->setFont(font);
    m_edit->setMaxLength(kDefaultMaxLength);
    m_edit->setValidator(new RefusedChars(m_edit));
    m_edit->hide();
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this] { emit TxtChange(); });

    for (int i = 0; i <= kHeaderPositions; ++i)
        if (i == 0 || i % 2 == 0)
            m_icons[size_t(i)] = new LookupIcon(i, this);

    m_caretTimer = new QTimer(this);
    m_caretTimer->setInterval(kCaretBlinkMs);
    connect(m_caretTimer, &QTimer::timeout, this, [this] {
        m_caretBlinkOn = !m_caretBlinkOn;
        update();
    });
}

JxcSheet::~JxcSheet() = default;

JxcSheet* JxcSheet::Create(const QString& controlName, QWidget* parent)
{
    if (controlName != kControlName && controlName != QStringLiteral("Corvane财务软件.") + kControlName)
        return nullptr;
    return new JxcSheet(parent);
}

// ---- Members

void JxcSheet::PrintOver(bool flag)
{
    m_model.writtenOff = flag;
    update();
}

void JxcSheet::PrintEnd(bool flag)
{
    m_model.terminated = flag;
    update();
}

void JxcSheet::print_WenBen(int) { update(); }
void JxcSheet::print_Label(int) { update(); }

void JxcSheet::print_FaPiaoLeiXing(const QString& text)
{
    m_model.invoiceKind = text;
    update();
}

void JxcSheet::SaveTxt(int row, int col, const QString& text)
{
    // A figure the form writes while the document is edited (a fill, a recalculation) changes the
    // document and its proposal as typing does.
    if (m_model.TextArray(row, col) != text)
        changed();
    m_model.SaveTxt(row, col, text);
    update();
}

void JxcSheet::PrintData()
{
    endEditing(false);
    placeIcons();
    update();
}

void JxcSheet::ClearFrameData()
{
    m_model.ClearFrameData();
    hideCaret();
    update();
}

void JxcSheet::ClearFrameStr()
{
    m_model.ClearFrameStr();
    update();
}

void JxcSheet::ClearText()
{
    m_model.ClearText();
    update();
}

void JxcSheet::ClearAllData()
{
    m_model.ClearAllData();
    hideCaret();
    placeIcons();
    update();
}

void JxcSheet::PrintRowNum(int) { update(); }

void JxcSheet::StartDrawGrid()
{
    m_model.ControlText = false;
    update();
    if (m_model.InFrame)
        LocateCell(m_model.Row, m_model.Col);
}

void JxcSheet::ShowText(int, int, const QString&) { update(); }

void JxcSheet::SetRows(int rows)
{
    m_model.SetRows(rows);
    update();
}

void JxcSheet::SetCols(int cols)
{
    m_model.SetCols(cols);
    update();
}

void JxcSheet::PrintLabl(int index)
{
    m_model.SetTextRect(index, {});
    m_model.SetTextRect(index + 1, {});
    update();
}

void JxcSheet::SetLabChr(int index, const QString& caption)
{
    m_model.SetLabChr(index, caption);
    update();
}

void JxcSheet::SetTextRect(int index, const QString& text)
{
    m_model.SetTextRect(index, text);
    update();
}

void JxcSheet::SetTextArray(int row, int col, const QString& text)
{
    m_model.SetTextArray(row, col, text);
    update();
}

int JxcSheet::Maxlenth() const { return m_edit->maxLength(); }
void JxcSheet::SetMaxlenth(int length) { setMaxLengthKeepingCaret(length > 0 ? length : kDefaultMaxLength); }

void JxcSheet::SetLabel(int index, const QString& text)
{
    m_model.SetLabel(index, text);
    update();
}

void JxcSheet::SetColWidth(int col, int width)
{
    m_model.SetColWidth(col, width);
    update();
}

void JxcSheet::SetIsDaiMa(int index, bool isCode)
{
    m_model.SetIsDaiMa(index, isCode);
    placeIcons();
}

QString JxcSheet::selstart() const { return QString::number(m_edit->cursorPosition()); }
void JxcSheet::SetSelstart(const QString& position) { m_edit->setCursorPosition(position.toInt()); }

QString JxcSheet::Text() const { return m_edit->text(); }

void JxcSheet::SetText(const QString& text) { m_edit->setText(text); }

void JxcSheet::SetLocked(bool locked)
{
    m_model.Locked = locked;
    m_edit->setReadOnly(locked || (m_model.InFrame && !m_model.IsChr(m_model.Col)));
}

void JxcSheet::Clear()
{
    m_model.Clear();
    update();
}

void JxcSheet::SetCredenceType(int mode)
{
    m_model.SetCredenceType(mode);
    placeIcons();
    update();
}

void JxcSheet::Txt_SetFocus()
{
    m_edit->setCursorPosition(int(m_edit->text().size()));
    m_edit->setFocus();
}

void JxcSheet::SetIMEMode(int mode)
{
    m_imeMode = mode;
    m_edit->setAttribute(Qt::WA_InputMethodEnabled, mode != 2 && mode != 3); // 2 off, 3 disabled
}

void JxcSheet::SetJxcEdition(int edition)
{
    m_model.jxcEdition = edition;
    placeIcons();
    update();
}

bool JxcSheet::editBoxShown() const { return !m_edit->isHidden(); }

void JxcSheet::placeUnderField(QWidget* popup, int index) const
{
    if (index < 1 || index > kHeaderPositions || !popup->parentWidget())
        return;
    const Box f = LayOutHeadBoxes(m_model.CredenceType(), geometryNow(), m_model.jxcEdition).field[size_t(index)];
    if (f.isEmpty())
        return;
    popup->move(mapTo(popup->parentWidget(), QPoint(f.left, f.bottom + 1)));
}

void JxcSheet::arrangeUnderEditor(std::initializer_list<QWidget*> popups) const
{
    if (m_edit->isHidden())
        return;
    int gap = 0;
    for (QWidget* popup : popups) {
        QWidget* parent = popup ? popup->parentWidget() : nullptr;
        if (!parent || popup->isHidden())
            continue;
        QPoint at = m_edit->mapTo(parent, QPoint(0, m_edit->height() + 1));
        at.rx() += gap;
        at.setX(std::max(0, std::min(at.x(), parent->width() - popup->width())));
        at.setY(std::max(0, std::min(at.y(), parent->height() - popup->height())));
        popup->move(at);
        gap = popup->geometry().right() + 2 - m_edit->mapTo(parent, QPoint(0, 0)).x();
    }
}

bool JxcSheet::wholeTextSelected() const
{
    return !m_edit->text().isEmpty() && m_edit->selectedText().size() == m_edit->text().size();
}

bool JxcSheet::lookupIconShown(int index) const
{
    const LookupIcon* icon = index >= 0 && index <= kHeaderPositions ? m_icons[size_t(index)] : nullptr;
    return icon && !icon->isHidden();
}

// ---- Showing

void JxcSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce || m_model.Cols() == 0)
        return;
    m_shownOnce = true;
    // The form has set its columns by now: the arrays are made anew only when the rows differ.
    if (m_model.Rows() != kRows)
        m_model.SetRows(kRows);
    m_model.SetFixCols(1);
    m_model.SetFixRows(1);
    m_model.InFrame = true;
    m_model.LayOutHead();
    m_model.ResetState();
    placeIcons();
    StartDrawGrid();
}

void JxcSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeIcons();
}

void JxcSheet::placeIcons()
{
    const SheetGeometry g = geometryNow();
    const HeadLayout h = LayOutHeadBoxes(m_model.CredenceType(), g, m_model.jxcEdition);
    for (int i = 2; i <= kHeaderPositions; i += 2) {
        LookupIcon* icon = m_icons[size_t(i)];
        const Box& f = h.field[size_t(i)];
        const bool shown = !f.isEmpty() && m_model.Cols() > 0 && m_model.ShowsLookupIcon(i);
        if (shown)
            icon->move(f.right - 13, f.top + 2);
        icon->setVisible(shown);
    }
}

// ---- The edit box and the caret

void JxcSheet::setEditText(const QString& text)
{
    m_model.ControlText = true;
    m_edit->setText(text);
    m_model.ControlText = false;
}

void JxcSheet::showCaret()
{
    m_caretShown = !m_model.CaretRect(geometryNow()).isEmpty();
    m_caretBlinkOn = true;
    if (m_caretShown)
        m_caretTimer->start();
    else
        m_caretTimer->stop();
    update();
}

void JxcSheet::hideCaret()
{
    m_caretTimer->stop();
    m_caretShown = false;
    update();
}

void JxcSheet::hideInput()
{
    // Hidden with the focus, the box would hand it on to the next widget of the form (the payment's
    // amount box, whose focus handler checks the field), between two fields of the sheet.
    if (m_edit->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_edit->hide();
    m_icons[0]->hide();
    hideCaret();
}

void JxcSheet::InTxtRect(int index)
{
    const HeadLayout h = LayOutHeadBoxes(m_model.CredenceType(), geometryNow(), m_model.jxcEdition);
    if (index < 1 || index > kHeaderPositions)
        return;
    hideInput();
    // The edit box now holds the field: a cell it held before is no longer being edited.
    m_model.InFrame = false;
    m_model.ClearEditing();
    m_model.SetEditing(index, true);
    m_model.inText = true;
    m_model.txtIndex = index;
    const Box& f = h.field[size_t(index)];
    int width = std::max(f.width(), 1);
    if (m_model.ShowsLookupIcon(index))
        width = std::max(width - 13, 1);
    m_edit->setGeometry(f.left, f.top + 2, width, std::max(f.height() - 2, 1));
    m_edit->setReadOnly(m_model.Locked);
    setEditText(m_model.IsDaiMa(index) ? m_model.TextRect(index - 1) : m_model.TextRect(index));
    m_edit->show();
    m_edit->setCursorPosition(int(m_edit->text().size()));
    m_edit->setFocus();
    update();
}

void JxcSheet::LoseTxtRect(int index)
{
    m_model.SetTextRect(m_model.IsDaiMa(index) ? index - 1 : index, m_edit->text());
    update();
}

void JxcSheet::LocateCell(int row, int col)
{
    JxcSheetModel& m = m_model;
    if (row < 1 || row >= m.Rows() || col < 0 || col >= m.Cols())
        return;
    m.Row = row;
    m.Col = col;
    m.RestoreColumn(col);
    m.InFrame = true;
    m.inText = false;
    m.txtIndex = 0;
    m.ClearEditing();
    hideInput();
    const SheetGeometry g = geometryNow();
    if (m.IsNumber(col)) {
        // The paper takes the keys of an amount cell; the cell shows at least 元 角 分.
        QString amount = m.TextArray(row, col);
        const bool negative = amount.startsWith(u'-');
        QString digits = negative ? amount.mid(1) : amount;
        if (digits.isEmpty())
            digits = QStringLiteral("0");
        digits = digits.rightJustified(3, u'0');
        m.SetTextArray(row, col, digits == QLatin1String("000") || !negative ? digits : u'-' + digits);
        m.digitCaret = 2;
        setFocus();
        showCaret();
        return;
    }
    hideCaret();
    const bool numericText = !m.IsChr(col);
    if (numericText) {
        const QString text = m.TextArray(row, col);
        m.SetTextArray(row, col, KvJxc::FormatDecimals(text.isEmpty() ? QStringLiteral("0") : text, m.XsWs(col)));
    }
    const Box cell = m.CellRect(g, row, col);
    int width = m.ColWidth(col) - (col <= 2 ? 4 : 2);
    if (col == 0 && !codeColumnWithoutIcon(m.CredenceType())) {
        width -= 16;
        m_icons[0]->move(cell.right - 16, cell.top + 2);
        m_icons[0]->show();
    }
    width = std::min(std::max(width, 1), g.R - 1 - (cell.left + 1));
    m_edit->setGeometry(cell.left + 1, cell.top + 1, std::max(width, 1), std::max(cell.height() - 1, 1));
    m_edit->setReadOnly(m.Locked || numericText);
    setEditText(col == 0 ? m.TextArray(row, m.Cols()) : m.TextArray(row, col));
    m_edit->show();
    // Typing into a cell just entered replaces what it holds, as in the voucher windows: "10" typed
    // over a price of 10.00 must not become 1010.00.
    m_edit->selectAll();
    m_edit->setFocus();
    update();
}

void JxcSheet::commitCell()
{
    JxcSheetModel& m = m_model;
    if (!m.InFrame || m.IsNumber(m.Col) || m_edit->isHidden())
        return;
    QString text = m_edit->text();
    if (!m.IsChr(m.Col) && vb::Val(text) == 0)
        text.clear();
    m.SetTextArray(m.Row, m.Col == 0 ? m.Cols() : m.Col, text);
    update();
}

void JxcSheet::endEditing(bool commit)
{
    JxcSheetModel& m = m_model;
    if (commit) {
        if (m.inText) {
            if (const int field = m.FirstEditingField())
                LoseTxtRect(field);
        }
        if (m.InFrame)
            commitCell();
    }
    m.ClearEditing();
    setEditText(QString());
    resetMaxLength();
    hideInput();
    m.txtIndex = 0;
    m.inText = false;
    m.InFrame = false;
    update();
}

void JxcSheet::LoseSetfocus() { endEditing(true); }

void JxcSheet::Click_Text(int a, int b)
{
    LoseSetfocus();
    if (b > 0)
        LocateCell(a, b);
    else
        InTxtRect(a);
}

bool JxcSheet::AddRow()
{
    commitCell();
    if (!m_model.AddRow())
        return false;
    LocateCell(m_model.Row, m_model.Col);
    return true;
}

void JxcSheet::DeleRow()
{
    m_model.DeleRow();
    LocateCell(m_model.Row, m_model.Col);
}

void JxcSheet::WhenEnter()
{
    const EnterStep next = NextOnEnter(m_model.CredenceType(), m_model.txtIndex);
    if (next.kind == EnterStep::Nowhere)
        return;
    LoseSetfocus();
    if (next.kind == EnterStep::Field) {
        InTxtRect(next.field);
    } else {
        m_model.Col = 0;
        LocateCell(m_model.Row, 0);
    }
}

// ---- Moving in the grid

// Left, Right, Up, Down, the page keys and Enter in a cell; false when the key does not move.
bool JxcSheet::moveInGrid(int keyCode)
{
    JxcSheetModel& m = m_model;
    const SheetGeometry g = geometryNow();
    const int row = m.Row, col = m.Col;
    commitCell();
    switch (keyCode) {
    case ui::vbKeyReturn:
    case ui::vbKeyRight:
        m.NextCell(g);
        break;
    case ui::vbKeyLeft:
        m.MoveLeft();
        break;
    case ui::vbKeyUp:
        m.MoveUp(g);
        break;
    case ui::vbKeyDown:
        m.MoveDown(g);
        break;
    case ui::vbKeyPageUp:
        m.PageUp(g);
        break;
    case ui::vbKeyPageDown:
        m.PageDown(g);
        break;
    default:
        return false;
    }
    LocateCell(m.Row, m.Col);
    return m.Row != row || m.Col != col;
}

void JxcSheet::changed()
{
    m_model.CanExit = false;
    m_model.CanAdd_Pz = true;
}

// ---- Keys in the edit box

bool JxcSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return editBoxKeyDown(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        editBoxKeyUp(static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::InputMethod: {
        // Chinese text comes from the input method without a key: a numeric or locked cell takes none,
        // and any other changes the document as typing does.
        if (m_model.Locked || m_edit->isReadOnly())
            return true;
        if (!static_cast<QInputMethodEvent*>(event)->commitString().isEmpty())
            changed();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<QMouseEvent*>(event);
        SheetMouseArgs args{ui::mouseButtonCode(me->button()), ui::shiftState(me->modifiers()), me->position().x(),
                            me->position().y()};
        emit Click();
        emit MouseUp(args);
        return false;
    }
    case QEvent::MouseButtonDblClick: {
        emit DblClick();
        // A quantity or price is entered whole by a double click too, not the "00" of its decimals.
        const JxcSheetModel& m = m_model;
        if (!m.InFrame || m.inText || m.IsNumber(m.Col) || m.IsChr(m.Col))
            return false;
        m_edit->selectAll();
        return true;
    }
    default:
        return false;
    }
}

bool JxcSheet::editBoxKeyDown(QKeyEvent* event)
{
    JxcSheetModel& m = m_model;
    const int pressed = ui::keyCode(*event);
    SheetKeyArgs args{pressed, ui::shiftState(event->modifiers())};
    emit KeyDown(args);
    const int key = args.KeyCode;
    if (key == 0 && pressed != 0)
        return true; // the host cancelled the key
    // A character without a key code of its own (a Chinese character sent as a key) is typed as it is.
    if (key == 0 && event->text().isEmpty())
        return false;
    if (key == ui::vbKeyReturn) {
        if (m.IsRight) {
            if (m.inText)
                WhenEnter();
            else if (m.InFrame)
                moveInGrid(key);
        }
        return true;
    }
    if (m.InFrame && !m.inText) {
        // A cell whose whole content is still selected has not been typed into: Left and Right leave it.
        const int caret = m_edit->cursorPosition();
        const bool untouched = wholeTextSelected();
        const bool atStart = caret == 0 || untouched;
        const bool atEnd = caret >= m_edit->text().size() || untouched;
        const bool moves = (key == ui::vbKeyLeft && atStart) || (key == ui::vbKeyRight && atEnd)
            || key == ui::vbKeyPageUp || key == ui::vbKeyPageDown;
        const bool upDown = key == ui::vbKeyUp || key == ui::vbKeyDown;
        if (moves || upDown) {
            if (m.IsRight && (!upDown || m.IsRightOk))
                moveInGrid(key);
            return true;
        }
    }
    // Keys that only move or hold a modifier change nothing in the document.
    if (!m.Locked && !isMoveKey(key) && !isModifierKey(key) && key != ui::vbKeyHome && key != ui::vbKeyEnd)
        changed();
    const bool textColumn = !m.InFrame || m.IsChr(m.Col);
    m_edit->setReadOnly(m.Locked || !textColumn);
    // Typing in a numeric cell changes its text on the key's release; the box only moves its caret.
    const int ascii = ui::keyAscii(*event);
    if (ascii >= 32 || ascii == ui::vbKeyBack) {
        SheetCharArgs charArgs{ascii};
        emit KeyPress(charArgs);
        if (charArgs.KeyAscii == 0)
            return true;
        if (charArgs.KeyAscii != ascii && !m_edit->isReadOnly()) {
            // the host typed another character in place of the key's
            m_edit->insert(QString(QChar(charArgs.KeyAscii)));
            return true;
        }
    }
    return false;
}

void JxcSheet::editBoxKeyUp(QKeyEvent* event)
{
    JxcSheetModel& m = m_model;
    SheetKeyArgs args{ui::keyCode(*event), ui::shiftState(event->modifiers())};
    if (!m.Locked && m.InFrame && !m.inText && !m.IsNumber(m.Col) && !m.IsChr(m.Col) && !m_edit->isHidden()) {
        // A quantity or price cell is typed as an amount box is, with the decimals its text shows; the
        // host still hears the key that was released, since a typed quantity or price is what works
        // out the line's amount.
        ui::AmountSettings settings;
        settings.PreLen = KvJxc::DecimalsOfText(m_edit->text());
        ui::AmountText state = ui::AmountKeys::Read(m_edit, settings, false);
        if (ui::AmountKeys::Edit(event, args.KeyCode, m_edit, state))
            ui::AmountKeys::Write(m_edit, state);
    }
    m_edit->setReadOnly(m.Locked || (m.InFrame && !m.inText && !m.IsChr(m.Col)));
    emit KeyUp(args);
    resetMaxLength();
}

// Setting the length puts the box's caret at the end of its text; the caret and selection stay.
void JxcSheet::resetMaxLength() { setMaxLengthKeepingCaret(kDefaultMaxLength); }

void JxcSheet::setMaxLengthKeepingCaret(int length)
{
    if (m_edit->maxLength() == length)
        return;
    const int caret = m_edit->cursorPosition();
    const int selStart = m_edit->selectionStart();
    const int selLength = int(m_edit->selectedText().size());
    m_edit->setMaxLength(length);
    if (selLength > 0)
        m_edit->setSelection(selStart, selLength);
    else
        m_edit->setCursorPosition(caret);
}

// ---- Keys on the paper: the digit caret of an amount cell

void JxcSheet::keyPressEvent(QKeyEvent* event)
{
    SheetKeyArgs args{ui::keyCode(*event), ui::shiftState(event->modifiers())};
    emit KeyDownPaper(args);
    // Only the amount cell that has the input takes digits: an idle sheet keeps its cells.
    if (args.KeyCode != 0 && m_model.InFrame && m_model.IsNumber(m_model.Col))
        paperKeyDown(args.KeyCode);
    event->accept();
}

void JxcSheet::keyReleaseEvent(QKeyEvent* event)
{
    SheetKeyArgs args{ui::keyCode(*event), ui::shiftState(event->modifiers())};
    emit KeyUpPaper(args);
    event->accept();
}

void JxcSheet::amountChanged(const QString& amount)
{
    changed();
    m_model.SetTextArray(m_model.Row, m_model.Col, amount);
    showCaret();
}

void JxcSheet::paperKeyDown(int key)
{
    JxcSheetModel& m = m_model;
    m.InFrame = true;
    const QString amount = m.TextArray(m.Row, m.Col);
    const int width = m.ColWidth(m.Col);
    if (key == ui::vbKeyBack || key == ui::vbKeyDelete) {
        if (m.Locked)
            return;
        const DigitEntry r = DeleteAmountDigit(amount, m.digitCaret);
        m.digitCaret = r.caret;
        amountChanged(r.amount);
    } else if (key == ui::vbKeyReturn || key == ui::vbKeyPageUp || key == ui::vbKeyPageDown || key == ui::vbKeyUp
               || key == ui::vbKeyDown) {
        if (m.IsRight)
            moveInGrid(key);
    } else if (key == ui::vbKeyLeft) {
        if (!m.IsRight)
            return;
        if (m.digitCaret < LeftmostCaret(amount)) {
            ++m.digitCaret;
            showCaret();
        } else if (m.Col > 0) {
            moveInGrid(key);
        }
    } else if (key == ui::vbKeyRight) {
        if (!m.IsRight)
            return;
        if (m.digitCaret > 0) {
            --m.digitCaret;
            showCaret();
        } else {
            moveInGrid(key);
        }
    } else if (key == ui::vbKeyInsert) {
        if (m.Locked)
            return;
        m.insertMode = !m.insertMode;
        showCaret();
    } else if (voucherentry::IsAmountDigitKey(key)) {
        if (m.Locked)
            return;
        const DigitEntry r = TypeAmountDigit(amount, m.digitCaret, width, voucherentry::DigitOfKey(key), m.insertMode);
        m.digitCaret = r.caret;
        amountChanged(r.amount);
    } else if (voucherentry::IsAmountMinusKey(key)) {
        if (m.Locked)
            return;
        amountChanged(NegateAmount(amount));
    } else if (voucherentry::IsDecimalPointKey(key)) {
        if (m.Locked)
            return;
        m.digitCaret = CaretAfterPoint(m.digitCaret);
        showCaret();
    }
}

// ---- The mouse on the paper

int JxcSheet::resizeColumnAt(QPoint pos) const
{
    const SheetGeometry g = geometryNow();
    for (int col = 0; col < m_model.Cols(); ++col) {
        const Box head = m_model.CellRect(g, 0, col);
        if (head.width() == 0)
            continue;
        if (pos.y() >= head.top && pos.y() <= head.bottom && pos.x() >= head.right - 1 && pos.x() <= head.right + 1)
            return col;
    }
    return -1;
}

void JxcSheet::updateTooltip(QPoint pos)
{
    const JxcSheetModel& m = m_model;
    const SheetGeometry g = geometryNow();
    QString tip;
    for (int row = 1; row < m.Rows() && tip.isEmpty(); ++row) {
        const Box cell = m.CellRect(g, row, 0);
        if (cell.isEmpty() || cell.top < g.T + kHeaderRowHeight || cell.bottom > g.B)
            continue;
        if (cell.rect().contains(pos))
            tip = m.TextArray(row, 0);
    }
    if (tip.isEmpty()) {
        const HeadLayout h = LayOutHeadBoxes(m.CredenceType(), g, m.jxcEdition);
        for (int i = 2; i <= kHeaderPositions; i += 2)
            if (m.IsDaiMa(i) && !m.Editing(i) && !h.field[size_t(i)].isEmpty() && h.field[size_t(i)].rect().contains(pos))
                tip = m.TextRect(i);
    }
    setToolTip(tip);
}

void JxcSheet::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    setToolTip(QString());
    if (m_dragging) {
        m_dragX = pos.x();
        update();
        return;
    }
    m_resizeCol = resizeColumnAt(pos);
    if (m_resizeCol >= 0) {
        setCursor(Qt::SizeHorCursor);
        const SheetGeometry g = geometryNow();
        m_dragHeight = g.B - g.T + (m_resizeCol >= TotalsLabelColumn(m_model.CredenceType()) ? 20 : 0);
    } else {
        unsetCursor();
        updateTooltip(pos);
    }
}

void JxcSheet::mousePressEvent(QMouseEvent* event)
{
    JxcSheetModel& m = m_model;
    const QPointF at = event->position();
    SheetMouseArgs args{ui::mouseButtonCode(event->button()), ui::shiftState(event->modifiers()), at.x(), at.y()};
    emit MouseDown(args);
    if (!m.IsRight) {
        if (m.InFrame && m.IsNumber(m.Col))
            return;
        m_edit->show();
        m_edit->selectAll();
        m_edit->setFocus();
        return;
    }
    LoseSetfocus();
    const QPoint pos = at.toPoint();
    if (m_resizeCol >= 0 && resizeColumnAt(pos) == m_resizeCol) {
        m_dragging = true;
        m_dragX = pos.x();
        update();
        return;
    }
    const SheetGeometry g = geometryNow();
    for (int row = 1; row < m.Rows(); ++row) {
        for (int col = 0; col < m.Cols(); ++col) {
            const Box cell = m.CellRect(g, row, col);
            if (cell.isEmpty() || cell.bottom > g.B || cell.top < g.T + kHeaderRowHeight)
                continue;
            if (cell.rect().contains(pos)) {
                LocateCell(row, col);
                return;
            }
        }
    }
    const HeadLayout h = LayOutHeadBoxes(m.CredenceType(), g, m.jxcEdition);
    for (int i : {2, 4, 6, 8, 10, 11, 12, 14, 16, 18, 20}) {
        const Box& f = h.field[size_t(i)];
        if (!f.isEmpty() && f.rect().contains(pos)) {
            InTxtRect(i);
            return;
        }
    }
}

void JxcSheet::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    const SheetGeometry g = geometryNow();
    const Box head = m_model.CellRect(g, 0, m_resizeCol);
    m_model.SetDraggedWidth(m_resizeCol, int(event->position().x()) - head.left);
    m_resizeCol = -1;
    unsetCursor();
    StartDrawGrid();
}

} // namespace jxcsheet
