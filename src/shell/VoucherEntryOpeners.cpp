// The main window's voucher-entry openers: a new voucher of the book's default word, in the entry
// window of the word's type, for the current year or for the next one.
#include "shell/SYS_Home.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"

#include <QAction>
#include <QDialog>
#include <QToolBar>

namespace {

struct EntryChoice {
    QString word;
    QString form;
    QString logName;
};

// The default word (the first with tcbj, else the first row) and the window and log name of its
// type; no form for a type that no entry window takes.
EntryChoice chooseEntryForm(bool nextYear)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb, pzlbsx, tcbj FROM m4box"));
    EntryChoice choice;
    QString type;
    bool found = false;
    for (bool first = true; !rs->eof(); rs->moveNext(), first = false) {
        const bool isDefault = vb::CBool(vb::Nz(rs->field(2), false));
        if (first || isDefault) {
            choice.word = vb::CStr(vb::Nz(rs->field(0), QString()));
            type = vb::CStr(vb::Nz(rs->field(1), QString()));
        }
        if (isDefault) {
            found = true;
            break;
        }
    }
    rs->close();
    const QString t = type.toLower();
    if (!found || t == u"记帐凭证") {
        choice.form = QStringLiteral("VCH_lr_zz");
        choice.logName = nextYear ? QStringLiteral("录入记帐凭证") : QStringLiteral("录入记账凭证");
    } else if (t == u"转帐凭证") {
        choice.form = QStringLiteral("VCH_lr_zz");
        choice.logName = nextYear ? QStringLiteral("录入转帐凭证") : QStringLiteral("录入转账凭证");
    } else if (t == u"收款凭证") {
        choice.form = QStringLiteral("VCH_lr_sk");
        choice.logName = QStringLiteral("录入收款凭证");
    } else if (t == u"付款凭证") {
        choice.form = QStringLiteral("VCH_lr_fk");
        choice.logName = QStringLiteral("录入付款凭证");
    }
    return choice;
}

void openChosenForm(SYS_Home& home, const EntryChoice& choice)
{
    if (choice.form.isEmpty())
        return;
    std::unique_ptr<QDialog> form = FormRegistry::Create(choice.form, &home);
    if (!form) {
        FormRegistry::ShowByName(choice.form, &home);
        return;
    }
    FormRegistry::SetMembers(*form, {{QStringLiteral("CredenceWord"), choice.word}});
    if (auto* toolbar = form->findChild<QToolBar*>(QStringLiteral("Toolbar1")); toolbar && toolbar->actions().size() >= 14)
        toolbar->actions().at(13)->setEnabled(false);
    if (auto* audit = form->findChild<QAction*>(QStringLiteral("pzsh")))
        audit->setEnabled(false);
    mdlGlobal::WriteLog(choice.logName + QStringLiteral("，开始"));
    dialogs::ShowModal(*form);
    form.reset();
    mdlGlobal::WriteLog(choice.logName + QStringLiteral("，结束"));
}

bool refusedWithoutEntryRight()
{
    if (mdlGlobal::HasRight(QStringLiteral("x0")))
        return false;
    dialogs::MsgBox(QStringLiteral("对不起，您没有凭证【录入】的权限！"), dialogs::vbExclamation);
    return true;
}

} // namespace

void SYS_Home::OpenVoucherEntry()
{
    try {
        auto info = Factory::NewBaseInfo();
        if (info->IsReckoning(info->PeriodMonth())) {
            dialogs::MsgBox(QStringLiteral("本期已经结账，不能录入凭证！"), dialogs::vbExclamation);
            return;
        }
        if (refusedWithoutEntryRight())
            return;
        mdlGlobal::gblnOpenVoucher = false;
        openChosenForm(*this, chooseEntryForm(false));
    } catch (...) {
        mdlGlobal::ShowError();
    }
}

void SYS_Home::OpenNextYearVoucherEntry()
{
    if (refusedWithoutEntryRight())
        return;
    mdlGlobal::gblnOpenVoucher = false;
    try {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("select ij,ttimmee from qpls"));
        const int year = rs->eof() ? 0 : int(vb::Val(vb::CStr(vb::Nz(rs->field(0), QString()))));
        const QString month = rs->eof() ? QString() : vb::CStr(vb::Nz(rs->field(1), QString())).trimmed();
        rs->close();
        mdlGlobal::gstrNextYearDate = QString::number(year + 1) + u'年' + (month.isEmpty() ? QStringLiteral("1") : month)
                                      + QStringLiteral("月1日");
        openChosenForm(*this, chooseEntryForm(true));
    } catch (...) {
        mdlGlobal::gstrNextYearDate.clear();
        mdlGlobal::ShowError();
        return;
    }
    mdlGlobal::gstrNextYearDate.clear();
}
