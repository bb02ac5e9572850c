// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileServices.h"
#include "support/FaultFileServices.h"
#include "support/OperationFixture.h"
#include "text/Resource.h"

namespace {
class RunTaskTest : public COperationFixture {};
} // namespace

// A run without error returns 0, and ExpectDoneLast gets that same 0.
TEST_F(RunTaskTest, SuccessShowsNoBox) {
    SetUpDivide(m_dir.Write("f", "abc"));
    EXPECT_EQ(Run(), 0u);
    EXPECT_TRUE(Wnd().m_boxes.empty());
    ExpectDoneLast(0);
}

TEST_F(RunTaskTest, NoActionRunsNothing) {
    m_taskSet.SetAction(TaskAction::NoAction);
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_NO_ACTION));
    EXPECT_TRUE(Wnd().m_boxes.empty());
    // The size check stops the test unless exactly one message was told, so together with
    // ExpectDoneLast that one is the closing message: an empty action returns an error but reports
    // nothing else and shows no box.
    ASSERT_EQ(Wnd().m_told.size(), 1u);
    ExpectDoneLast(IDS_ERR_NO_ACTION);
}

// A failure of the file object becomes the generic error, shown before Told::TaskDone.
TEST_F(RunTaskTest, FileFailureBecomesGenericError) {
    // Run is not handed this object: it is tied to the run through m_taskSet, so it must be built
    // before Run and outlive it.
    CFaultFileServices files(m_taskSet);
    files.m_failReadAfter["/f"] = 0;
    SetUpDivide(m_dir.Write("f", "abc"));
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strText, "An error occurred during the operation.");
    EXPECT_EQ(Wnd().m_boxes[0].m_strCaption, "Error");
    EXPECT_EQ(Wnd().m_boxes[0].m_style, (CBoxStyle{BoxButtons::Ok, BoxIcon::Error}));
    // Exactly one message may follow the box. With 3 messages in all, 2 must have been told when
    // the box appeared, and ExpectDoneLast shows that the third is the closing one.
    EXPECT_EQ(Wnd().m_toldBeforeBox[0], Wnd().m_told.size() - 1);
    ExpectDoneLast(IDS_ERR_OPERATION);
}

// Any other exception becomes the generic error too, and keeps its message as the reason.
TEST_F(RunTaskTest, AnyOtherExceptionBecomesGenericErrorWithItsReason) {
    struct CThrowingFiles : CFaultFileServices {
        using CFaultFileServices::CFaultFileServices;
        bool GetAttributes(const std::string&, std::uint8_t&) override {
            throw std::runtime_error("the SHA-256 library cannot be loaded");
        }
    };
    SetUpDivide(m_dir.Write("f", "abc"));
    CThrowingFiles files(m_taskSet);
    EXPECT_EQ(Run(), static_cast<ErrorNumber>(IDS_ERR_OPERATION));
    EXPECT_EQ(Captions(), std::vector<std::string>{"Error"});
    // Stops the test here if no box was shown, since indexing an empty m_boxes below would be
    // undefined.
    ASSERT_EQ(Wnd().m_boxes.size(), 1u);
    EXPECT_EQ(Wnd().m_boxes[0].m_strText, "An error occurred during the operation.");
    EXPECT_EQ(Wnd().m_boxes[0].m_strDetail, "the SHA-256 library cannot be loaded");
    ExpectDoneLast(IDS_ERR_OPERATION);
}
