// The About window.
#include "shell/SYS_About.h"

#include "platform/app/App.h"
#include "platform/settings/Settings.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/Version.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// Lets FormRegistry create the window by its name, so callers need not include its class.
CORVANE_REGISTER_FORM(SYS_About)

namespace {

constexpr int kLogoPixels = 96;
// A floor for the width, so that short texts do not give a narrow window.
constexpr int kMinimumWidth = 440;

// The publisher's texts are the installation's own (section "About" of its settings); a text the
// installation does not give leaves its label out.
QString installationText(const char* key)
{
    // An empty result is what the constructor takes as "not given".
    return settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("About"), QString::fromLatin1(key));
}

QLabel* linkLabel(const QString& text, const QString& url, QWidget* parent)
{
    // Address and text are escaped separately, because an ampersand, quote or angle bracket in a
    // setting would otherwise change the label's rich text.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()),
                             parent);
    label->setTextFormat(Qt::RichText);
    // QLabel emits linkActivated only while it does not open links itself, so this must stay false
    // for the connection below to work.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

QFrame* rule(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// Builds the layout first, then fills the labels through Form_Load and fixes the size last.
SYS_About::SYS_About(QWidget* parent)
    : QDialog(parent), lblTitle_(new QLabel(this)), lblVersion_(new QLabel(this)), lblDate_(new QLabel(this))
{
    setObjectName(QStringLiteral("SYS_About"));
    setWindowTitle(QStringLiteral("关于软件"));
    setWindowIcon(UIPublic::AppIcon());

    // The logo on the left; the product, its build and the publisher's texts beside it, each group
    // under a rule; "确定" below.
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(UIPublic::AppIcon().pixmap(kLogoPixels, kLogoPixels));
    logo->setFixedSize(kLogoPixels, kLogoPixels);
    QFont titleFont = lblTitle_->font();
    titleFont.setBold(true);
    // Scales the label's own font, so the title follows the desktop's font size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle_->setFont(titleFont);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(lblTitle_);
    texts->addWidget(rule(this));
    texts->addWidget(lblVersion_);
    texts->addWidget(lblDate_);
    // The labels are gathered before they are laid out, so that the rule above them appears only
    // if there is at least one.
    QList<QWidget*> publisher;
    for (const char* key : {"Company", "Telephone", "Approval"})
        if (const QString text = installationText(key); !text.isEmpty())
            publisher << new QLabel(text, this);
    // The address is shown bare, while the link carries the mailto scheme that makes the desktop
    // choose its mail program.
    if (const QString mail = installationText("Mail"); !mail.isEmpty())
        publisher << linkLabel(mail, QStringLiteral("mailto:") + mail, this);
    if (const QString web = installationText("Web"); !web.isEmpty())
        publisher << linkLabel(web, web, this);
    if (!publisher.isEmpty())
        texts->addWidget(rule(this));
    for (QWidget* label : publisher)
        texts->addWidget(label);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(18);
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    // Makes Enter close the window.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(top, 1);
    layout->addWidget(rule(this));
    layout->addLayout(buttons);

    // The texts must be in place before sizeHint is asked, or the fixed size would be measured on
    // empty labels.
    Form_Load();
    const QSize hint = sizeHint();
    setFixedSize(std::max(kMinimumWidth, hint.width()), hint.height());
}

// The minor number is padded to two digits, so 5 and 2 end in V5.02. Padding sets a least width,
// so nothing is cut off.
QString SYS_About::TitleText(int major, int minor)
{
    return QStringLiteral("Corvane财务软件(Tamblin) V") + QString::number(major) + QStringLiteral(".")
           + QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0'));
}

// Minor takes two digits and revision four: 5, 3 and 7 give 5.03.0007.
QString SYS_About::VersionText(int major, int minor, int revision)
{
    return QStringLiteral("软件版本：") + QString::number(major) + QStringLiteral(".")
           + QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0')) + QStringLiteral(".")
           + QStringLiteral("%1").arg(revision, 4, 10, QLatin1Char('0'));
}

QString SYS_About::DateText(const QDate& fileDate)
{
    return QStringLiteral("修改日期：") + fileDate.toString(QStringLiteral("yyyy-MM-dd"));
}

// Fills the three labels from the build's version text and the program file's date.
void SYS_About::Form_Load()
{
    // A part that is missing or not a number counts as 0: "5.12" gives revision 0, shown as
    // 5.12.0000.
    const QStringList parts = shell::versionText().split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    const int revision = parts.value(2).toInt();
    lblTitle_->setText(TitleText(major, minor));
    lblVersion_->setText(VersionText(major, minor, revision));
    // If the program file is not found under this name, the date label stays empty.
    const QFileInfo program(app::appPath(QStringLiteral("Corvane")));
    if (program.exists())
        lblDate_->setText(DateText(program.lastModified().date()));
}
