/*
 * Tests the hook that, on its first frame, marks the service ready and starts loading the
 * configuration table. The load goes through a replaceable function, which lets the tests count
 * calls or make one fail. Status and the loaded flag are static and shared by the tests, so they
 * are reset around each one.
 */
#include <stdexcept>

#include "PromoFixture.h"
#include "services/FirebaseSDK.h"

namespace promotest {
namespace {

class FirebaseSDKTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        FirebaseSDK::firebaseStatus = FirebaseSDK::FirebaseStatus::INIT;
        RemoteCfg::loaded = false;
    }
    void TearDown() override {
        RemoteCfg::loaded = false;
        PromoFixture::TearDown();
    }
    // A hook that counts its loads; its first frame has not run yet.
    FirebaseSDK& MakeHook(int& loads) {
        auto& hook = FirebaseSDK::Create();
        // The counter is held by reference and must outlive the hook's first frame.
        hook.loadRemoteConfig = [&loads](RemoteCfg& table) {
            ++loads;
            table.LoadRemoteConfig();
        };
        return hook;
    }
};

TEST_F(FirebaseSDKTest, TheFirstFrameMarksReadyAndLoadsTheTableOnce) {
    int loads = 0;
    MakeHook(loads);
    EXPECT_EQ(loads, 0) << "not before the first frame";
    Steps(5);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseSDK::FirebaseStatus::READY);
    EXPECT_FALSE(RemoteCfg::loaded) << "a load that reports nothing does not end the table's load";
}

TEST_F(FirebaseSDKTest, ASecondHookInALaterSceneRemovesItselfAndLoadsNothing) {
    int firstLoads = 0, secondLoads = 0;
    FirebaseSDK& first = MakeHook(firstLoads);
    world.RegisterScene("Next", [&] { MakeHook(secondLoads); });
    // The first hook has to run its frame and load before the scene changes; the second is made by
    // the scene's build function.
    Step();
    world.LoadScene("Next");
    Steps(5);
    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(secondLoads, 0);
    EXPECT_EQ(FirebaseSDK::instance.get(), &first) << "the first copy is kept across the load";
    EXPECT_EQ(engine::FindObjectsOfType<FirebaseSDK>().size(), 1u);
}

TEST_F(FirebaseSDKTest, AFailingLoadEndsTheTablesLoad) {
    auto& hook = FirebaseSDK::Create();
    // The error must be caught and still end the load, or code waiting for the loaded flag would
    // wait forever.
    hook.loadRemoteConfig = [](RemoteCfg&) { throw std::runtime_error("no network"); };
    engine::LogCapture log;
    Steps(3);
    EXPECT_TRUE(RemoteCfg::loaded) << "the table ran its end-of-load step";
    EXPECT_TRUE(log.Contains("Remote configuration load failed: no network"));
}

}  // namespace
}  // namespace promotest
