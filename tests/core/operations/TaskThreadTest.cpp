/*
 * Runs a divide, or no action at all, and checks how the outcome reaches the window: as the
 * returned error number, as boxes and as posted messages. Each test prepares m_taskSet, calls Run
 * and then reads what Wnd() recorded. The two failure tests also construct a file services object
 * before Run, and both expect the same error number and box text.
 */
#include "platform/FileServices.h"
#include "support/FaultFileServices.h"
#include "support/OperationFixture.h"
#include "text/Resource.h"

namespace {
class TaskThreadTest : public COperationFixture {};
} // namespace

TEST_F(TaskThreadTest, SuccessShowsNoBox) {
    SetUpDivide(m_dir.Write("f", "abc"));
    EXPECT_EQ(Run(), 0u);
    EXPECT_TRUE(Wnd().m_boxes.empty());
    ExpectDoneLast(0);
}

TEST_F(TaskThreadTest, NoActionRunsNothing) {
    m_taskSet.SetAction(TaskAction::NoAction);
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_NO_ACTION));
    EXPECT_TRUE(Wnd().m_boxes.empty());
    ASSERT_EQ(Wnd().m_posted.size(), 1u);
    ExpectDoneLast(IDS_ERR_NO_ACTION);
}

// A failure of the file object becomes the generic error, shown before WM_TASK_DONE.
TEST_F(TaskThreadTest, FileFailureBecomesGenericError) {
    CFaultFileServices files;
    files.m_failReadAfter["/f"] = 0;
    SetUpDivide(m_dir.Write("f", "abc"));
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strText, "An error occurred during the operation.");
    EXPECT_EQ(Wnd().m_boxes[0].m_strCaption, "Error");
    EXPECT_EQ(Wnd().m_boxes[0].m_nStyle, MB_ICONERROR);
    // One message is posted after the box: with 3 in all, 2 came before it.
    EXPECT_EQ(Wnd().m_postedBeforeBox[0], Wnd().m_posted.size() - 1);
    ExpectDoneLast(IDS_ERR_OPERATION);
}

// Any other exception becomes the generic error too, and keeps its message as the reason.
TEST_F(TaskThreadTest, AnyOtherExceptionBecomesGenericErrorWithItsReason) {
    struct CThrowingFiles : CFaultFileServices {
        bool GetAttributes(const std::string&, std::uint8_t&) override {
            throw std::runtime_error("the SHA-256 library cannot be loaded");
        }
    };
    SetUpDivide(m_dir.Write("f", "abc"));
    // Nothing receives this object as an argument, so it has to be alive while Run executes.
    CThrowingFiles files;
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    EXPECT_EQ(Captions(), std::vector<std::string>{"Error"});
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strText, "An error occurred during the operation.");
    // The exception's message lands in the detail, while the main text stays the generic one.
    EXPECT_EQ(Wnd().m_boxes[0].m_strDetail, "the SHA-256 library cannot be loaded");
    ExpectDoneLast(IDS_ERR_OPERATION);
}
