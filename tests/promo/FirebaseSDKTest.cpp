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
};

TEST_F(FirebaseSDKTest, TheFirstFrameMarksReadyAndTheTablesLoadRunsOn) {
    FirebaseSDK::Create();
    EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseSDK::FirebaseStatus::INIT) << "not before the first frame";
    Steps(5);
    EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseSDK::FirebaseStatus::READY);
    EXPECT_FALSE(RemoteCfg::loaded) << "the table's load, which reports nothing, is not ended here";
}

TEST_F(FirebaseSDKTest, ASecondHookInALaterSceneRemovesItself) {
    FirebaseSDK& first = FirebaseSDK::Create();
    world.RegisterScene("Next", [] { FirebaseSDK::Create(); });
    Step();
    world.LoadScene("Next");
    Steps(5);
    EXPECT_EQ(FirebaseSDK::instance.get(), &first) << "the first copy is kept across the load";
    EXPECT_EQ(engine::FindObjectsOfType<FirebaseSDK>().size(), 1u);
}

TEST_F(FirebaseSDKTest, WithoutATableNothingIsAskedAndWhyIsLogged) {
    engine::Destroy(&cfg->gameObject());
    Step();
    engine::LogCapture log;
    FirebaseSDK::Create();
    Steps(3);
    EXPECT_EQ(FirebaseSDK::firebaseStatus, FirebaseSDK::FirebaseStatus::READY);
    EXPECT_TRUE(log.Contains("Remote configuration not loaded: there is no configuration table"));
    EXPECT_FALSE(RemoteCfg::loaded);
}

}  // namespace
}  // namespace promotest
