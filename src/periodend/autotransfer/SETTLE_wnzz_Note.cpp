// The notes window of the automatic transfers.
#include "periodend/autotransfer/SETTLE_wnzz_Note.h"

#include "core/mdlGlobal.h"
#include "platform/ui/FormControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Shows a fixed text in a word-wrapped label of fixed width, so the height follows from the text,
// with one button that closes the dialog. The text comes from the static NoteText, which can be
// read without creating the window.
SETTLE_wnzz_Note::SETTLE_wnzz_Note(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SETTLE_wnzz_Note"));
    setWindowTitle(QStringLiteral("注意事项"));
    label_ = new QLabel(NoteText(), this);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setWordWrap(true);
    label_->setFixedWidth(460);
    auto* close = ui::NamedButton(QStringLiteral("关闭"), QStringLiteral("cmdOk"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addLayout(row);
    mdlGlobal::FixSystemFonts(this);
}

QString SETTLE_wnzz_Note::NoteText()
{
    // The empty strings become blank lines between the paragraphs once the list is joined with
    // line breaks. The two example lines have no empty string between them, so they stay together
    // as one block.
    return QStringList{
        QStringLiteral("    在使用自动转账功能模块之前，请先将当期的凭证全部过账，否则生成的数椐可能有错误。"),
        QString(),
        QStringLiteral("    在万能转账窗口中定义的是取某科目的余额进行转出，该科目的余额为A，转出比例为B，该凭证生成后，"
                       "在未过账前，该科目的余额仍是A；执行凭证过账后，该科目的余额则为A－A×B。"),
        QString(),
        QStringLiteral("    例：某科目余额分两次转出，转出比例分别为50%和100%。"),
        QStringLiteral("    第一张转账凭证转出比例为50%，生成转账凭证且过账后，则第二张转账凭证转出比例为100%。"),
        QString(),
        QStringLiteral("    该例子的目的是说明凭证过账前后对余额等数据的影响。"),
    }.join(QStringLiteral("\r\n"));
}
