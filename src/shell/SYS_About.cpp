// The About window.
#include "shell/SYS_About.h"

#include "platform/app/App.h"
#include "platform/settings/Settings.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/Version.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_About)

namespace {

// The publisher's texts are the installation's own (section "About" of its settings); a text the
// installation does not give leaves its label out.
QString installationText(const char* key)
{
    return settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("About"), QString::fromLatin1(key));
}

QLabel* linkLabel(const QString& text, const QString& url, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()),
                             parent);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

} // namespace

SYS_About::SYS_About(QWidget* parent)
    : QDialog(parent), lblTitle_(new QLabel(this)), lblVersion_(new QLabel(this)), lblDate_(new QLabel(this))
{
    setObjectName(QStringLiteral("SYS_About"));
    setWindowTitle(QStringLiteral("关于软件"));
    setWindowIcon(UIPublic::AppIcon());

    auto* logo = new QLabel(this);
    logo->setPixmap(UIPublic::AppIcon().pixmap(64, 64));
    QFont titleFont = lblTitle_->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    lblTitle_->setFont(titleFont);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle_);
    texts->addWidget(lblVersion_);
    texts->addWidget(lblDate_);
    for (const char* key : {"Company", "Telephone", "Approval"})
        if (const QString text = installationText(key); !text.isEmpty())
            texts->addWidget(new QLabel(text, this));
    if (const QString mail = installationText("Mail"); !mail.isEmpty())
        texts->addWidget(linkLabel(mail, QStringLiteral("mailto:") + mail, this));
    if (const QString web = installationText("Web"); !web.isEmpty())
        texts->addWidget(linkLabel(web, web, this));

    auto* top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(texts);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    Form_Load();
}

QString SYS_About::TitleText(int major, int minor)
{
    return QStringLiteral("Corvane财务软件(Tamblin) V") + QString::number(major) + QStringLiteral(".")
           + QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0'));
}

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

void SYS_About::Form_Load()
{
    const QStringList parts = shell::versionText().split(QLatin1Char('.'));
    const int major = parts.value(0).toInt();
    const int minor = parts.value(1).toInt();
    const int revision = parts.value(2).toInt();
    lblTitle_->setText(TitleText(major, minor));
    lblVersion_->setText(VersionText(major, minor, revision));
    const QFileInfo program(app::appPath(QStringLiteral("Corvane")));
    if (program.exists())
        lblDate_->setText(DateText(program.lastModified().date()));
}
