// The sample book as the data step ships it, opened for the administrator: what the tests that open
// every registered window start from.
#pragma once

#include "support/TestEnvironment.h"

#include "bookadmin/store/ModelBuild.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"

#include <gtest/gtest.h>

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

} // namespace shelltest
