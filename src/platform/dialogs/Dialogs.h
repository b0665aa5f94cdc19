// The one seam for every box and standard dialog the system shows.
// Forms call these functions; tests replace the handler so that nothing ever blocks on a window.
#pragma once

#include <QString>
#include <QStringList>
#include <QColor>
#include <QFont>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QMessageBox;
class QWidget;

namespace dialogs {

// Flag and answer values of the original message box.
enum MsgBoxFlag : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

QString defaultTitle(); // "Corvane财务软件"

struct MsgBoxRequest {
    QString text;
    QString title;
    int flags = vbOKOnly;
    int buttons() const { return flags & 0x7; }
    int icon() const { return flags & 0x70; }
    int defaultButton() const { return flags & 0x300; } // vbDefaultButton1/2/3
    int cancelAnswer() const;                          // what closing the box answers
};

struct InputBoxRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

struct FileRequest {
    enum Kind { Open, Save } kind = Open;
    QString title;
    QString filter;      // the original's form: "描述|*.ext|描述2|*.a;*.b"
    QString initialDir;
    QString fileName;    // preset name
};

struct PrintRequest {
    int copies = 1;
    bool collate = true;
    bool allPages = true;
    int fromPage = 1;
    int toPage = 1;
    int maxPage = 9999;
    QString printerName; // the printer the dialog starts on; the one chosen on return
};

struct PageSetupRequest {
    bool landscape = false;
    QString paperName;    // "A4" …
    double marginsMm[4] = {12.7, 12.7, 12.7, 12.7}; // left, top, right, bottom
    QString printerName;  // the printer the set-up is for; the one chosen on return
    QStringList printers; // the installed printers to choose from
    // The printer's paper sources (keyword, name) to choose from, and the chosen keyword: empty for
    // the printer's own choice. Without sources the dialog offers no choice.
    QList<QPair<QString, QString>> paperSources;
    QString paperSource;
    // The sources of any printer the user turns to; without it only printerName has sources.
    std::function<QList<QPair<QString, QString>>(const QString&)> sourcesOf;
};

// A wait the user may give up: ready() is asked every intervalMs until it says true; text() says what
// is awaited, asked again after each answer (it may change while waiting).
struct WaitRequest {
    QString title;
    std::function<QString()> text;
    std::function<bool()> ready;
    int intervalMs = 250;
};

// A font and the colour its text prints in (invalid: black, the default of the print settings).
struct FontChoice {
    QFont font;
    QColor color;
};

// Everything a box or dialog can ask. The default handler shows real Qt windows;
// tests install one that answers from a script.
class Handler {
public:
    virtual ~Handler() = default;
    virtual int msgBox(const MsgBoxRequest& req) = 0;
    // nullopt = cancelled (the original's InputBox gives "" then; InputBox() maps it).
    virtual std::optional<QString> inputBox(const InputBoxRequest& req) = 0;
    virtual std::optional<QString> fileDialog(const FileRequest& req) = 0;
    virtual std::optional<QString> folderDialog(const QString& title, const QString& initialDir) = 0;
    // The font dialog, with a colour to choose when `withColor`. OK without a change gives back the
    // initial choice as it came, not the dialog's nearest installed font.
    virtual std::optional<FontChoice> fontDialog(const FontChoice& initial, bool withColor) = 0;
    virtual std::optional<PrintRequest> printDialog(const PrintRequest& req) = 0;
    virtual std::optional<PageSetupRequest> pageSetupDialog(const PageSetupRequest& req) = 0;
    // Shows a modal form and returns its result code (QDialog::Accepted/Rejected).
    virtual int showModal(QDialog& form) = 0;
    // True when ready() said so, false when the user gave up. What ready() raises ends the wait and
    // is raised again to the caller.
    virtual bool waitUntil(const WaitRequest& req) = 0;
};

// Installs a handler (tests). Passing nullptr returns to the real windows.
void setHandler(Handler* handler);
Handler& handler();

// Whether a store's transaction is open, as the data layer above answers it. A box or window shown
// then holds every other operator of a server book for as long as a person looks at it, so each one
// is written to the diagnostic log (and a test's handler can ask insideTransaction()).
void setTransactionProbe(std::function<bool()> probe);
bool insideTransaction();

int MsgBox(const QString& text, int flags = vbOKOnly, const QString& title = {});
// The system's short warning sound.
void Beep();
// The original's InputBox: the typed text, or "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
std::optional<QString> GetOpenFileName(const QString& title, const QString& filter, const QString& initialDir = {});
std::optional<QString> GetSaveFileName(const QString& title, const QString& filter, const QString& initialDir = {},
                                       const QString& fileName = {});
std::optional<QString> BrowseForFolder(const QString& title, const QString& initialDir = {});
std::optional<QFont> ChooseFont(const QFont& initial);
std::optional<FontChoice> ChooseFontAndColor(const FontChoice& initial);
std::optional<PrintRequest> ShowPrinter(const PrintRequest& req = {});
std::optional<PageSetupRequest> ShowPageSetup(const PageSetupRequest& req = {});
int ShowModal(QDialog& form);
// A window that says what the program waits for, with a button to give up (WaitRequest above); it
// shows only when the wait lasts beyond a moment, and keeps the program's windows painted meanwhile.
bool WaitUntil(const WaitRequest& req);

// "描述|*.ext|…" → Qt's "描述 (*.ext);;…".
QString qtFilterFromOriginal(const QString& filter);

// The Chinese caption of an answer's button: 确定, 取消, 是, 否, 终止, 重试, 忽略.
QString buttonCaption(int answer);
// The box the real handler shows: its buttons in the original's order, named in Chinese and without
// pictures, the asked default, and the cancel answer on Esc. Each button holds its answer in the
// property "answer".
std::unique_ptr<QMessageBox> buildMessageBox(const MsgBoxRequest& req, QWidget* parent = nullptr);
// The width, in pixels, a shown box keeps at least, so that the window manager draws its whole title.
int widthForTitle(const QString& title);
// Names the standard buttons of Qt's own dialogs (input, file, font, print) in Chinese and takes their
// pictures off, whatever translation the system has.
void nameButtonsInChinese(QWidget& dialog);
// Loads Qt's Chinese translation of its standard texts when the system has it; true when loaded.
bool installChineseTranslation();

} // namespace dialogs
