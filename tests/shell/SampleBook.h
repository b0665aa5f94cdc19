// The sample book as the data step ships it, opened for the administrator: what the tests that open
// every registered window start from.
#pragma once

#include "support/BookFixture.h"
#include "support/Keys.h"
#include "support/TestEnvironment.h"

#include "bookadmin/store/ModelBuild.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace shelltest {

// Builds the model and the sample book in the application folder and opens it; a failure is the
// test's (check HasFatalFailure after it).
inline void OpenSampleBook()
{
    const QString adminPID = ModelBuild::BuildSecurityFile(app::appPath(QStringLiteral("System.mdw")), QString());
    mdlDAO::OpenWorkgroupSession();
    const QString model = app::appPath(QStringLiteral("Corvane.MDL"));
    ModelBuild::BuildModel(testsupport::kDataDir, model);
    ModelBuild::BuildSampleBook(app::appFolder(), model, adminPID, 2024, testsupport::kDataDir);
    const QString book = app::appPath(ModelBuild::kSampleBookName + QStringLiteral(".qpl"));
    mdlDAO::OpenAccountBook(book);
    ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    mdlGlobal::gstrAcctBookPath = book;
    mdlGlobal::gstrUserName = ModelBuild::kAdministrator;
    mdlGlobal::gstrUserPID = adminPID;
    mdlGlobal::gblnIsAdmin = true;
    mdlGlobal::LoadDecimalDigits();
}

inline void CloseSampleBook()
{
    mdlDAO::CloseAccountBook();
    mdlDAO::CloseWorkspace();
    mdlGlobal::gstrAcctBookPath.clear();
}

// Opens every window a name opens, one after another, shown as the user sees it, and hands it to
// `visit` before closing it. A window the open book cannot open is the business of the window tests.
inline void ForEachRegisteredWindow(const std::function<void(const QString& name, QDialog& window)>& visit)
{
    for (const QString& name : FormRegistry::RegisteredNames()) {
        std::unique_ptr<QDialog> window;
        try {
            window = FormRegistry::Create(name);
        } catch (const std::exception&) {
            continue;
        }
        if (!window)
            continue;
        testsupport::showActive(window.get());
        if (!window->isVisible())
            continue;
        visit(name, *window);
        window->close();
        QApplication::processEvents();
    }
}

} // namespace shelltest
