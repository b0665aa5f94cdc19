// Every kind of error the system raises is read through one base: the error box and the logs see number,
// description and source alike. Here because this binary links every layer that raises one.
#include "bookadmin/store/mdlUpgrade.h"
#include "bookadmin/store/mdlUpgradeSteps.h"
#include "core/mdlGlobal.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/Jet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "shell/AcctUI.h"

#include <functional>
#include <gtest/gtest.h>

// Each case makes a real call fail in its own layer, then catches by reference to the base. A kind
// not derived from NumberedError would escape the catch and fail the test.
TEST(ErrorKinds, EachKindReportsItsNumberThroughTheBase)
{
    struct Case {
        const char* kind;
        // Held as a callable so the error is thrown inside the try below, not while the table is
        // being built.
        std::function<void()> raise;
        int number;
        QString source;
    };
    const std::vector<Case> cases = {
        {"VbError", [] { vb::CInt(QVariant(QStringLiteral("十二"))); }, vb::kTypeMismatch, QStringLiteral("Corvane")},
        {"JetError", [] { jet::createWorkspace()->openDatabase(QStringLiteral("/没有/这个账套.qpl")); }, 3024,
         QStringLiteral("DAO.Database")},
        {"FlexGridError", [] { ui::FlexGrid().setRows(-1); }, 30009, QStringLiteral("FlexGrid")},
        {"NavBoardError",
         [] {
             // Face status 0 with account status 5 is a mismatched pair; modify is the call that
             // raises.
             AcctUI board;
             board.setFaceStatus(0);
             board.setDBVersion(1111);
             board.setAccountStatus(5);
             board.modify(1);
         },
         NavBoard::StatusMismatchError, QStringLiteral("XAcctUI")},
        {"StepError", [] { mdlUpgrade::detail::parseType(QStringLiteral("TEXT(")); }, mdlUpgrade::ErrUnexpected,
         QStringLiteral("mdlUpgrade")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        try {
            c.raise();
            ADD_FAILURE() << "nothing raised";
        } catch (const errors::NumberedError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.source(), c.source);
            // Only checked for being present, since the wording differs by kind.
            EXPECT_FALSE(e.description().isEmpty());
            // Must be called inside the catch block: std::current_exception is null once the
            // handler has ended.
            const mdlGlobal::RuntimeError described = mdlGlobal::DescribeError(std::current_exception());
            EXPECT_EQ(described.number, c.number);
            EXPECT_EQ(described.description, e.description());
            EXPECT_EQ(described.source, c.source);
        }
    }
}
