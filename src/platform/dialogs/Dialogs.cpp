// Real windows behind the dialog seam, and the seam's dispatch.
#include "platform/dialogs/Dialogs.h"

#include "platform/app/LoadedForm.h"
#include "platform/dialogs/PrinterSetupDialog.h"
#include "platform/error/NumberedError.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <exception>

namespace dialogs {

QString defaultTitle() { return QStringLiteral("Corvane财务软件"); }

int MsgBoxRequest::cancelAnswer() const
{
    switch (buttons()) {
    case vbOKOnly: return vbOK;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbCancel;
    }
}

QString qtFilterFromOriginal(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    if (out.isEmpty() && !filter.isEmpty())
        out << filter;
    return out.join(QStringLiteral(";;"));
}

namespace {

struct ButtonSpec { int answer; QMessageBox::ButtonRole role; };

QList<ButtonSpec> buttonsFor(int buttons)
{
    switch (buttons) {
    case vbOKCancel: return {{vbOK, QMessageBox::AcceptRole}, {vbCancel, QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
        return {{vbAbort, QMessageBox::RejectRole}, {vbRetry, QMessageBox::AcceptRole}, {vbIgnore, QMessageBox::AcceptRole}};
    case vbYesNoCancel:
        return {{vbYes, QMessageBox::YesRole}, {vbNo, QMessageBox::NoRole}, {vbCancel, QMessageBox::RejectRole}};
    case vbYesNo: return {{vbYes, QMessageBox::YesRole}, {vbNo, QMessageBox::NoRole}};
    case vbRetryCancel: return {{vbRetry, QMessageBox::AcceptRole}, {vbCancel, QMessageBox::RejectRole}};
    default: return {{vbOK, QMessageBox::AcceptRole}};
    }
}

QMessageBox::Icon iconFor(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Captions of Qt's standard buttons as a Chinese desktop names them.
QString standardCaption(QDialogButtonBox::StandardButton button)
{
    switch (button) {
    case QDialogButtonBox::Ok: return buttonCaption(vbOK);
    case QDialogButtonBox::Cancel: return buttonCaption(vbCancel);
    case QDialogButtonBox::Yes: return buttonCaption(vbYes);
    case QDialogButtonBox::No: return buttonCaption(vbNo);
    case QDialogButtonBox::Abort: return buttonCaption(vbAbort);
    case QDialogButtonBox::Retry: return buttonCaption(vbRetry);
    case QDialogButtonBox::Ignore: return buttonCaption(vbIgnore);
    case QDialogButtonBox::Open: return QStringLiteral("打开");
    case QDialogButtonBox::Save: return QStringLiteral("保存");
    case QDialogButtonBox::Close: return QStringLiteral("关闭");
    case QDialogButtonBox::Apply: return QStringLiteral("应用");
    case QDialogButtonBox::Reset: return QStringLiteral("重置");
    case QDialogButtonBox::Help: return QStringLiteral("帮助");
    case QDialogButtonBox::Discard: return QStringLiteral("放弃");
    case QDialogButtonBox::YesToAll: return QStringLiteral("全部是");
    case QDialogButtonBox::NoToAll: return QStringLiteral("全部否");
    case QDialogButtonBox::SaveAll: return QStringLiteral("全部保存");
    case QDialogButtonBox::RestoreDefaults: return QStringLiteral("恢复默认值");
    default: return {};
    }
}

// The window that asks: the one with the keyboard, else the modal window on top, else the window of
// the focus, else the last visible window. Where nothing is active (no window manager has handed the
// keyboard over yet) a box without its asker would open wherever the screen's placement puts it.
QWidget* askingWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* focus = QApplication::focusWidget())
        return focus->window();
    QWidget* last = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->isVisible() && !w->isMinimized() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            last = w;
    return last;
}

// A modal window takes the mouse away without the widget under it hearing that it left: a toolbar
// button clicked to open the window would stay raised after it closed.
void forgetStaleHover(QWidget* window)
{
    if (!window)
        return;
    const QPoint cursor = QCursor::pos();
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->testAttribute(Qt::WA_UnderMouse) || w->rect().contains(w->mapFromGlobal(cursor)))
            continue;
        w->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        w->update();
    }
}

class WindowHandler final : public Handler {
public:
    int msgBox(const MsgBoxRequest& req) override
    {
        const auto box = buildMessageBox(req, askingWindow());
        execModal(*box);
        if (QAbstractButton* clicked = box->clickedButton())
            return clicked->property("answer").toInt();
        return req.cancelAnswer();
    }

    std::optional<QString> inputBox(const InputBoxRequest& req) override
    {
        QInputDialog dlg(askingWindow());
        dlg.setWindowTitle(req.title);
        dlg.setLabelText(req.prompt);
        dlg.setTextValue(req.defaultText);
        dlg.setOkButtonText(buttonCaption(vbOK));
        dlg.setCancelButtonText(buttonCaption(vbCancel));
        if (execInChinese(dlg) != QDialog::Accepted)
            return std::nullopt;
        return dlg.textValue();
    }

    std::optional<QString> fileDialog(const FileRequest& req) override
    {
        const QString start = req.fileName.isEmpty() ? req.initialDir : req.initialDir + QLatin1Char('/') + req.fileName;
        QFileDialog dlg(askingWindow(), req.title, start, qtFilterFromOriginal(req.filter));
        const bool open = req.kind == FileRequest::Open;
        dlg.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dlg.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (execFileDialog(dlg, open ? QStringLiteral("打开") : QStringLiteral("保存")) != QDialog::Accepted
            || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().constFirst();
    }

    std::optional<QString> folderDialog(const QString& title, const QString& initialDir) override
    {
        QFileDialog dlg(askingWindow(), title, initialDir);
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        if (execFileDialog(dlg, QStringLiteral("选择")) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().constFirst();
    }

    std::optional<FontChoice> fontDialog(const FontChoice& initial, bool withColor) override
    {
        QDialog box(askingWindow());
        box.setWindowTitle(QStringLiteral("字体"));
        auto* fonts = new QFontDialog(initial.font, &box);
        fonts->setWindowFlags(Qt::Widget);
        fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        // Enter or Esc in its boxes end the font dialog itself: they answer for the whole window.
        QObject::connect(fonts, &QDialog::accepted, &box, &QDialog::accept);
        QObject::connect(fonts, &QDialog::rejected, &box, &QDialog::reject);
        // What the dialog made of the initial font (a substitute family, a size of its list): seen
        // again at OK, nothing was changed.
        const QFont shown = fonts->currentFont();
        QColor color = initial.color;
        bool colorChanged = false;
        auto* layout = new QVBoxLayout(&box);
        layout->addWidget(fonts);
        auto* row = new QHBoxLayout;
        if (withColor) {
            auto* swatch = new QLabel(&box);
            swatch->setFixedSize(48, 20);
            const auto paint = [swatch, &color] {
                swatch->setStyleSheet(QStringLiteral("background:%1;border:1px solid gray;")
                                          .arg((color.isValid() ? color : QColor(Qt::black)).name()));
            };
            paint();
            auto* pick = new QPushButton(QStringLiteral("颜色(&C)..."), &box);
            pick->setAutoDefault(false);
            QObject::connect(pick, &QPushButton::clicked, &box, [&, paint] {
                QColorDialog colors(color.isValid() ? color : QColor(Qt::black), &box);
                colors.setOption(QColorDialog::DontUseNativeDialog);
                if (execInChinese(colors) != QDialog::Accepted)
                    return;
                color = colors.selectedColor();
                colorChanged = true;
                paint();
            });
            row->addWidget(new QLabel(QStringLiteral("颜色："), &box));
            row->addWidget(swatch);
            row->addWidget(pick);
        }
        row->addStretch();
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
        row->addWidget(buttons);
        layout->addLayout(row);
        if (execInChinese(box) != QDialog::Accepted)
            return std::nullopt;
        FontChoice chosen = initial;
        if (fonts->currentFont() != shown)
            chosen.font = fonts->currentFont();
        if (colorChanged)
            chosen.color = color;
        return chosen;
    }

    std::optional<PrintRequest> printDialog(const PrintRequest& req) override
    {
        QPrinter printer;
        if (!req.printerName.isEmpty())
            printer.setPrinterName(req.printerName);
        printer.setCopyCount(req.copies);
        printer.setCollateCopies(req.collate);
        QPrintDialog dlg(&printer, askingWindow());
        dlg.setMinMax(1, req.maxPage);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange);
        if (execInChinese(dlg) != QDialog::Accepted)
            return std::nullopt;
        PrintRequest out = req;
        out.copies = printer.copyCount();
        out.collate = printer.collateCopies();
        out.allPages = printer.printRange() != QPrinter::PageRange;
        out.fromPage = printer.fromPage();
        out.toPage = printer.toPage();
        if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
            out.printerName = printer.printerName();
        return out;
    }

    std::optional<PageSetupRequest> pageSetupDialog(const PageSetupRequest& req) override
    {
        // Qt's page set-up names neither the printer nor its paper source on this platform.
        PrinterSetupDialog dlg(req, askingWindow());
        if (execModal(dlg) != QDialog::Accepted)
            return std::nullopt;
        return dlg.chosen();
    }

    int showModal(QDialog& form) override { return execModal(form); }

    // The window appears only after a moment, so that a wait of a few milliseconds flashes nothing.
    bool waitUntil(const WaitRequest& req) override
    {
        constexpr int kShowAfterMs = 500;
        if (req.ready())
            return true;
        QDialog dlg(askingWindow());
        dlg.setWindowTitle(req.title.isEmpty() ? defaultTitle() : req.title);
        dlg.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&dlg);
        auto* label = new QLabel(req.text(), &dlg);
        label->setObjectName(QStringLiteral("lblWaiting"));
        label->setWordWrap(true);
        layout->addWidget(label);
        auto* buttons = new QDialogButtonBox(&dlg);
        QPushButton* giveUp = buttons->addButton(QStringLiteral("放弃"), QDialogButtonBox::RejectRole);
        giveUp->setObjectName(QStringLiteral("cmdGiveUp"));
        layout->addWidget(buttons);
        dlg.setMinimumWidth(std::max(360, widthForTitle(dlg.windowTitle())));
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);

        // Until the window shows, the program's other windows take no input: a second click on the
        // save that waits must not start another save meanwhile.
        QEventLoop beforeShown, whileShown;
        QEventLoop* running = &beforeShown;
        bool done = false;
        std::exception_ptr failure;
        QTimer poll;
        poll.setInterval(std::max(10, req.intervalMs));
        QObject::connect(&poll, &QTimer::timeout, &dlg, [&] {
            try {
                done = req.ready();
                if (!done)
                    label->setText(req.text());
            } catch (...) {
                failure = std::current_exception();
            }
            if (done || failure)
                running->quit();
        });
        QObject::connect(&dlg, &QDialog::rejected, &whileShown, &QEventLoop::quit);
        QTimer::singleShot(kShowAfterMs, &beforeShown, &QEventLoop::quit);
        poll.start();
        beforeShown.exec(QEventLoop::ExcludeUserInputEvents);
        if (!done && !failure) {
            // the hourglass of the save that waits would hide that the button can be pressed
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            dlg.show();
            running = &whileShown;
            whileShown.exec();
            dlg.hide();
            QApplication::restoreOverrideCursor();
            forgetStaleHover(QApplication::activeWindow());
        }
        poll.stop();
        if (failure)
            std::rethrow_exception(failure);
        return done;
    }

private:
    static int execModal(QDialog& dlg)
    {
        QWidget* owner = dlg.parentWidget() ? dlg.parentWidget()->window() : askingWindow();
        // Without a window manager nothing hands the new window the keyboard: the keys would go to
        // the window itself, past its fields, and Enter would press its default button.
        // queued on the window itself, so it goes with the window when the loop never comes to it
        QMetaObject::invokeMethod(
            &dlg,
            [&dlg] {
                if (dlg.isVisible() && !dlg.isActiveWindow())
                    dlg.activateWindow();
            },
            Qt::QueuedConnection);
        const int result = dlg.exec();
        forgetStaleHover(owner);
        return result;
    }

    static int execInChinese(QDialog& dlg)
    {
        nameButtonsInChinese(dlg);
        return execModal(dlg);
    }

    // Qt's file dialog names its accept button by the mode; ours says what the caller asked for.
    static int execFileDialog(QFileDialog& dlg, const QString& accept)
    {
        nameButtonsInChinese(dlg);
        dlg.setLabelText(QFileDialog::Accept, accept);
        dlg.setLabelText(QFileDialog::Reject, buttonCaption(vbCancel));
        dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("查找范围："));
        dlg.setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
        dlg.setLabelText(QFileDialog::FileType, QStringLiteral("文件类型："));
        return execModal(dlg);
    }
};

Handler* g_installed = nullptr;

} // namespace

QString buttonCaption(int answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("确定");
    case vbCancel: return QStringLiteral("取消");
    case vbAbort: return QStringLiteral("终止");
    case vbRetry: return QStringLiteral("重试");
    case vbIgnore: return QStringLiteral("忽略");
    case vbYes: return QStringLiteral("是");
    case vbNo: return QStringLiteral("否");
    default: return {};
    }
}

namespace {

// Qt sizes a box by its text and allows 50 pixels beside the title, so a short message leaves the
// window manager too little room and the title comes out as "Cor... 软件".
// A box opens centred over the window that asks, on that window's screen, whatever the window manager
// would choose for a window it places itself.
class TitledMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        const int wanted = widthForTitle(windowTitle());
        // the box fixes its size from its layout again whenever that changes: a strut in the layout
        // keeps the width, where a size set once would be undone on the way to the screen
        if (auto* grid = qobject_cast<QGridLayout*>(layout()); grid && !titleStrut_) {
            titleStrut_ = new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            grid->addItem(titleStrut_, grid->rowCount(), 0, 1, grid->columnCount());
        }
        QMessageBox::showEvent(event);
        if (width() < wanted)
            setFixedSize(wanted, height());
        centreOverAsker();
    }

private:
    void centreOverAsker()
    {
        const QWidget* asker = parentWidget() ? parentWidget()->window() : nullptr;
        QScreen* screen = asker && asker->screen() ? asker->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect room = screen->availableGeometry();
        const QPoint centre = asker && asker->isVisible() ? asker->frameGeometry().center() : room.center();
        QRect box(QPoint(), frameGeometry().size());
        box.moveCenter(centre);
        box.moveLeft(std::clamp(box.left(), room.left(), std::max(room.left(), room.right() - box.width() + 1)));
        box.moveTop(std::clamp(box.top(), room.top(), std::max(room.top(), room.bottom() - box.height() + 1)));
        move(box.topLeft());
    }

    QSpacerItem* titleStrut_ = nullptr;
};

} // namespace

int widthForTitle(const QString& title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // Title bars draw a little larger than the application's font, beside an icon and three buttons.
    return QFontMetrics(font).horizontalAdvance(title) * 5 / 4 + 150;
}

std::unique_ptr<QMessageBox> buildMessageBox(const MsgBoxRequest& req, QWidget* parent)
{
    std::unique_ptr<QMessageBox> box =
        std::make_unique<TitledMessageBox>(iconFor(req.icon()), req.title, req.text, QMessageBox::NoButton, parent);
    const QList<ButtonSpec> specs = buttonsFor(req.buttons());
    const int defaultIndex = req.defaultButton() >> 8;
    for (int i = 0; i < specs.size(); ++i) {
        QPushButton* button = box->addButton(buttonCaption(specs[i].answer), specs[i].role);
        button->setProperty("answer", specs[i].answer);
        button->setIcon(QIcon());
        if (i == defaultIndex)
            box->setDefaultButton(button);
        if (specs[i].answer == req.cancelAnswer())
            box->setEscapeButton(button);
    }
    if (defaultIndex >= specs.size())
        box->setDefaultButton(qobject_cast<QPushButton*>(box->buttons().constFirst()));
    return box;
}

void nameButtonsInChinese(QWidget& dialog)
{
    const auto boxes = dialog.findChildren<QDialogButtonBox*>();
    for (QDialogButtonBox* buttons : boxes) {
        const auto list = buttons->buttons();
        for (QAbstractButton* button : list) {
            const QString caption = standardCaption(buttons->standardButton(button));
            if (!caption.isEmpty())
                button->setText(caption);
            button->setIcon(QIcon());
        }
    }
}

bool installChineseTranslation()
{
    static QTranslator translator;
    static const bool loaded = translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                                               QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded && QCoreApplication::instance())
        QCoreApplication::installTranslator(&translator);
    return loaded;
}

void setHandler(Handler* h) { g_installed = h; }

namespace {

std::function<bool()> g_transactionProbe;

// Logged, never refused: a box the program needs is still shown, and the log names the one to move.
void noteInsideTransaction(const char* kind, const QString& text)
{
    if (insideTransaction())
        errors::log(QStringLiteral("%1 shown inside a transaction: %2").arg(QString::fromLatin1(kind), text));
}

} // namespace

void setTransactionProbe(std::function<bool()> probe) { g_transactionProbe = std::move(probe); }

bool insideTransaction()
{
    try {
        return g_transactionProbe && g_transactionProbe();
    } catch (...) {
        return false; // a probe that cannot answer (no workspace) means no transaction of ours
    }
}

Handler& handler()
{
    static WindowHandler windows;
    return g_installed ? *g_installed : windows;
}

int MsgBox(const QString& text, int flags, const QString& title)
{
    noteInsideTransaction("message box", text);
    return handler().msgBox({text, title.isEmpty() ? defaultTitle() : title, flags});
}

void Beep() { QApplication::beep(); }

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    noteInsideTransaction("input box", prompt);
    return handler().inputBox({prompt, title.isEmpty() ? defaultTitle() : title, defaultText}).value_or(QString());
}

std::optional<QString> GetOpenFileName(const QString& title, const QString& filter, const QString& initialDir)
{
    return handler().fileDialog({FileRequest::Open, title, filter, initialDir, {}});
}

std::optional<QString> GetSaveFileName(const QString& title, const QString& filter, const QString& initialDir,
                                       const QString& fileName)
{
    return handler().fileDialog({FileRequest::Save, title, filter, initialDir, fileName});
}

std::optional<QString> BrowseForFolder(const QString& title, const QString& initialDir)
{
    return handler().folderDialog(title, initialDir);
}

std::optional<QFont> ChooseFont(const QFont& initial)
{
    const auto chosen = handler().fontDialog(FontChoice{initial, {}}, false);
    return chosen ? std::optional<QFont>(chosen->font) : std::nullopt;
}

std::optional<FontChoice> ChooseFontAndColor(const FontChoice& initial) { return handler().fontDialog(initial, true); }
std::optional<PrintRequest> ShowPrinter(const PrintRequest& req) { return handler().printDialog(req); }
std::optional<PageSetupRequest> ShowPageSetup(const PageSetupRequest& req) { return handler().pageSetupDialog(req); }
// The window's load step runs here, before the handler, so a modal window is loaded also when a test
// answers it without showing it.
bool WaitUntil(const WaitRequest& req) { return handler().waitUntil(req); }

int ShowModal(QDialog& form)
{
    app::EnsureLoaded(form);
    noteInsideTransaction("modal window", form.metaObject()->className());
    return handler().showModal(form);
}

} // namespace dialogs
