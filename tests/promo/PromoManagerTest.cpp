#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "engine/core/Random.h"
#include "engine/gui/Button.h"
#include "engine/gui/Sprite.h"
#include "engine/render/Image.h"
#include "services/PromoManager.h"
#include "ui/PromoDialogUI.h"

namespace promotest {
namespace {

// ---------------------------------------------------------------- query map and package name

TEST(PromoQueryMap, QueriesGiveTheirParametersOrAnError) {
    using Map = std::map<std::string, std::string>;
    struct Case {
        const char* url;
        // Empty when the query is refused, which differs from a map without entries.
        std::optional<Map> map;
        const char* package;
    };
    // An address without a question mark has no parameters and is fine, but a question mark with
    // nothing after it is an error, as is a trailing ampersand, since both leave a part without an
    // equals sign. A second question mark ends the query, and a value ends at a second equals
    // sign, so id=a=b gives a. A repeated name is refused as well.
    const std::vector<Case> cases = {
        {"https://s.example/details", Map{}, ""},
        {"https://s.example/details?id=com.a.b", Map{{"id", "com.a.b"}}, "com.a.b"},
        {"https://s.example/details?hl=en&id=com.a.b", Map{{"hl", "en"}, {"id", "com.a.b"}}, "com.a.b"},
        {"https://s.example/details?hl=en", Map{{"hl", "en"}}, ""},
        {"https://s.example/details?id=com.a.b?x=1", Map{{"id", "com.a.b"}}, "com.a.b"},
        {"https://s.example/details?id=", Map{{"id", ""}}, ""},
        {"https://s.example/details?id=a=b", Map{{"id", "a"}}, "a"},
        {"https://s.example/details?flag&id=com.a.b", std::nullopt, ""},
        {"https://s.example/details?id=com.a.b&id=com.c.d", std::nullopt, ""},
        {"https://s.example/details?", std::nullopt, ""},
        {"https://s.example/details?id=com.a.b&", std::nullopt, ""},
        {"", Map{}, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto map = PromoManager::getQueryMap(c.url, &error);
        EXPECT_EQ(map, c.map) << c.url;
        // The error text must be filled exactly when there is no map.
        EXPECT_EQ(error.empty(), c.map.has_value()) << c.url << ": " << error;
        // The package name comes back empty both for a refused query and for one without an id, so
        // callers cannot tell the two apart.
        EXPECT_EQ(PromoManager::getPackageNameByLink(c.url), c.package) << c.url;
    }
}

// ---------------------------------------------------------------- shuffle

std::vector<PromoDialog> Entries(int n) {
    std::vector<PromoDialog> list;
    // Only the titles differ, which makes them enough to recognise an entry after a shuffle.
    for (int i = 0; i < n; ++i) list.emplace_back("t" + std::to_string(i), "", "", "", "", "", "", "");
    return list;
}

TEST(PromoShuffle, KeepsEveryEntryAndReachesEveryOrderAboutEvenly) {
    engine::Random::InitState(7);
    for (int n : {0, 1, 2, 5}) {
        auto list = Entries(n);
        auto& same = PromoManager::Shuffle(list);
        // The list is shuffled in place and the same object is returned.
        EXPECT_EQ(&same, &list);
        auto sorted = list;
        // Sorting by title as text restores the order only while the numbers have one digit; with
        // more than ten entries t10 would come before t2.
        std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.title < b.title; });
        EXPECT_EQ(sorted, Entries(n)) << n << " entries";
    }
    std::map<std::string, int> orders;
    // Six orders share 6000 rounds, so about 1000 are expected for each. The limits of 850 and
    // 1150 are some five standard deviations away, and the set seed makes the result repeatable.
    for (int i = 0; i < 6000; ++i) {
        auto list = Entries(3);
        PromoManager::Shuffle(list);
        orders[list[0].title + list[1].title + list[2].title]++;
    }
    ASSERT_EQ(orders.size(), 6u) << "every order of three entries occurs";
    for (const auto& [order, count] : orders) {
        EXPECT_GT(count, 850) << order;
        EXPECT_LT(count, 1150) << order;
    }
}

// ---------------------------------------------------------------- the flows

std::string AppInfoReply(int version, int review, const std::string& extra = "") {
    return "{\"status\":\"ok\",\"version_code\":" + std::to_string(version) +
           ",\"ggreview_version_code\":" + std::to_string(review) +
           ",\"version_title\":\"Update ready\",\"version_content\":\"Body\","
           "\"version_link\":\"https://store.example/details?id=me\",\"version_dev\":\"Studio\","
           "\"version_call_to_action\":\"Update\"" +
           extra + "}";
}

// Nothing is escaped, so the arguments must not contain quotes or backslashes. The package ends up
// as the id in the link, which is where the manager finds it again.
std::string PromoEntry(const std::string& title, const std::string& package, const std::string& image = "") {
    return "{\"title\":\"" + title +
           "\",\"content\":\"c\",\"link\":\"https://store.example/details?id=" + package + "\",\"image\":\"" +
           image + "\",\"sponsoredName\":\"s\",\"callToAction\":\"Play\",\"starRating\":\"4.1\"}";
}

std::string PromoReply(bool active, int delay, const std::vector<std::string>& entries) {
    std::string list;
    for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
    // The std::string at the start is needed because two string literals cannot be joined with a
    // plus.
    return std::string("{\"status\":\"ok\",\"active\":") + (active ? "true" : "false") +
           ",\"active_days\":1.5,\"delay_seconds\":" + std::to_string(delay) + ",\"promoDialogs\":[" + list +
           "]}";
}

class PromoFlow : public PromoFixture {
protected:
    PromoManager& MakeManager() {
        manager = &PromoManager::Create();
        return *manager;
    }
    // Goes through manager without a check, so a manager must have been made first.
    PromoDialogUI& view() { return *manager->promoDialogUI; }
    // A manager without a view counts as not shown.
    bool Shown() { return manager->promoDialogUI && view().gameObject().activeSelf(); }
    engine::gui::Button& ButtonOf(const std::string& name) {
        // Both lookups are used unchecked, so the name must be that of a child of Window with a
        // Button.
        engine::Transform* t = view().transform().Find("Window")->Find(name);
        return *t->gameObject().GetComponent<engine::gui::Button>();
    }
    // Runs the start-up check to its end, with no promotion delay left to wait.
    void RunCheck() {
        MakeManager();
        Settle();
    }

    // Points to an object that the world owns, and is set again when a test makes another manager.
    PromoManager* manager = nullptr;
};

TEST_F(PromoFlow, TheViewIsBuiltInactive) {
    MakeManager();
    ASSERT_TRUE(manager->promoDialogUI);
    EXPECT_FALSE(view().gameObject().activeSelf());
    EXPECT_TRUE(view().titleText && view().contentText && view().imageImage && view().sponsoredNameText &&
                view().sponsoredImageImage && view().callToActionText && view().starRatingText);
}

TEST_F(PromoFlow, VersionsDecideBetweenUpdatePromotionAndNothing) {
    // Columns are the newest version, the version under review and the expected title. With the
    // app at 10, announcing 11 gives the update, but a review value of 10 blocks both dialogs,
    // whatever is announced.
    struct Case {
        int announced, review;
        const char* shown;  // title shown, "" for nothing
    };
    // The app is version 10.
    const std::vector<Case> cases = {
        {11, 0, "Update ready"},  // newer version
        {11, 10, ""},             // this build is under review: neither dialog
        {10, 10, ""},
        {10, 0, "Promo"},  // up to date: the promotion flow
        {9, 0, "Promo"},
    };
    Serve("/service/promoDialog", PromoReply(true, 0, {PromoEntry("Promo", "com.other")}));
    for (const Case& c : cases) {
        Serve("/service/appInfo", AppInfoReply(c.announced, c.review));
        if (manager) engine::Destroy(&manager->gameObject());
        Step();
        // A manager that finds another instance removes itself, so without this the later rounds
        // would test nothing. The step before it lets the old object go.
        PromoManager::instance = nullptr;
        RunCheck();
        const std::string shown = Shown() ? view().titleText->text : "";
        EXPECT_EQ(shown, c.shown) << "announced " << c.announced << " review " << c.review;
        if (shown == "Update ready") {
            // The reply holds no rating, so this value is supplied by the update dialog itself.
            EXPECT_EQ(view().starRatingText->text, "4.5");
            EXPECT_EQ(view().link, "https://store.example/details?id=me");
            EXPECT_EQ(view().sponsoredNameText->text, "Studio");
            EXPECT_EQ(view().callToActionText->text, "Update");
            EXPECT_EQ(view().contentText->text, "Body");
        }
    }
}

TEST_F(PromoFlow, ThePromotionWaitsItsDelayOnTheSteppedClock) {
    Serve("/service/appInfo", AppInfoReply(10, 0));
    Serve("/service/promoDialog", PromoReply(true, 3, {PromoEntry("Promo", "com.other")}));
    MakeManager();
    double t = 0;
    // The delay is 3 seconds and begins only after the replies have come in, so nothing may show
    // up to 2.8. The loop after this adds up to 40 frames, 0.8 seconds, which leaves room for the
    // frames the transfers take.
    while (t < 2.8) {
        Step();
        t += 0.02;
        ASSERT_FALSE(Shown()) << "shown after " << t << " s";
    }
    for (int i = 0; i < 40 && !Shown(); ++i) Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(view().titleText->text, "Promo");
}

TEST_F(PromoFlow, InactiveEmptyOrAllInstalledPromotionsShowNothing) {
    Serve("/service/appInfo", AppInfoReply(10, 0));
    struct Case {
        const char* name;
        std::string reply;
        bool allInstalled;
    };
    // The reply without a list says active but names no entries at all; it must act like an empty
    // list and not fail.
    const std::vector<Case> cases = {
        {"inactive", PromoReply(false, 0, {PromoEntry("A", "com.a")}), false},
        {"empty list", PromoReply(true, 0, {}), false},
        {"no list", "{\"active\":true}", false},
        {"all installed", PromoReply(true, 0, {PromoEntry("A", "com.a"), PromoEntry("B", "com.b")}), true},
    };
    for (const Case& c : cases) {
        Serve("/service/promoDialog", c.reply);
        if (manager) engine::Destroy(&manager->gameObject());
        Step();
        PromoManager::instance = nullptr;
        world.BeginBuild();
        MakeManager();
        // Set before the build ends and before a frame runs, so the check cannot ask the default
        // function first.
        if (c.allInstalled) manager->isInstalled = [](const std::string&) { return true; };
        world.EndBuild();
        Settle();
        EXPECT_FALSE(Shown()) << c.name;
    }
}

TEST_F(PromoFlow, TheFirstEntryNotInstalledIsShownAndALinkWithoutIdCountsAsNotInstalled) {
    Serve("/service/appInfo", AppInfoReply(10, 0));
    Serve("/service/promoDialog",
          PromoReply(true, 0,
                     {PromoEntry("A", "com.a"), PromoEntry("B", "com.b"),
                      "{\"title\":\"NoId\",\"link\":\"https://store.example/details?hl=en\"}"}));
    world.BeginBuild();
    MakeManager();
    std::vector<std::string> asked;
    // The entries are shuffled, so the number and order of the questions vary. The search ends at
    // the first entry that is not installed, and here that can only be the one without an id, so
    // its empty name is the last one asked.
    manager->isInstalled = [&](const std::string& package) {
        asked.push_back(package);
        return package == "com.a" || package == "com.b";
    };
    world.EndBuild();
    Settle();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(view().titleText->text, "NoId");
    EXPECT_EQ(asked.back(), "") << "the entry without \"id\" is asked about as \"\"";
}

TEST_F(PromoFlow, WithNothingInstalledTheFirstShuffledEntryIsShown) {
    Serve("/service/appInfo", AppInfoReply(10, 0));
    std::vector<std::string> entries;
    for (int i = 0; i < 6; ++i)
        entries.push_back(PromoEntry("P" + std::to_string(i), "com.p" + std::to_string(i)));
    Serve("/service/promoDialog", PromoReply(true, 0, entries));
    // Parsing the same reply gives the entries in the same starting order as the manager gets
    // them.
    auto expected = PromoDialogResponse::Parse(PromoReply(true, 0, entries), nullptr)->promoDialogs;
    engine::Random::InitState(99);
    PromoManager::Shuffle(expected);
    // Seeded again so that the manager's shuffle draws the same numbers as the one above. This
    // holds only while nothing else uses Random between here and that shuffle.
    engine::Random::InitState(99);
    RunCheck();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(view().titleText->text, expected.front().title);
}

TEST_F(PromoFlow, BadRepliesShowNothingAndSayWhy) {
    struct Case {
        const char* name;
        const char* appInfo;  // nullptr: no file (the request fails)
        const char* promo;
        const char* logged;
    };
    const std::string good = AppInfoReply(10, 0);
    const std::string promo = PromoReply(true, 0, {PromoEntry("A", "com.a")});
    // Where the app information is bad, a good promotion is still served, so an empty screen shows
    // that the check ended early. The number 99999999999 does not fit in 32 bits, and the version
    // given as text is refused, not converted. The last reply is valid JSON and is turned down for
    // its nesting alone.
    const std::vector<Case> cases = {
        {"no app info", nullptr, promo.c_str(), "App info request failed"},
        {"empty app info", "", promo.c_str(), "App info reply is empty"},
        {"app info not JSON", "{\"version_code\":", promo.c_str(), "App info reply not used"},
        {"app info a list", "[1,2]", promo.c_str(), "App info reply not used"},
        {"version as text", "{\"version_code\":\"11\"}", promo.c_str(), "App info reply not used"},
        {"version out of range", "{\"version_code\":99999999999}", promo.c_str(), "App info reply not used"},
        {"no promotion", good.c_str(), nullptr, "Promotion request failed"},
        {"promotion not JSON", good.c_str(), "nope", "Promotion reply not used"},
        {"active as text", good.c_str(), "{\"active\":\"true\",\"promoDialogs\":[]}",
         "Promotion reply not used"},
        {"entry not an object", good.c_str(), "{\"active\":true,\"promoDialogs\":[3]}",
         "Promotion reply not used"},
        {"title a number", good.c_str(), "{\"active\":true,\"promoDialogs\":[{\"title\":3}]}",
         "Promotion reply not used"},
        {"too deep", good.c_str(), "{\"active\":true,\"x\":[[[[[[[[[[[[1]]]]]]]]]]]]}",
         "Promotion reply not used"},
    };
    for (const Case& c : cases) {
        // Files from the round before have to go, or a case without a file would get an old reply.
        // Removing a file that is not there is no error.
        std::filesystem::remove(dir / "service/appInfo");
        std::filesystem::remove(dir / "service/promoDialog");
        if (c.appInfo) Serve("/service/appInfo", c.appInfo);
        if (c.promo) Serve("/service/promoDialog", c.promo);
        if (manager) engine::Destroy(&manager->gameObject());
        Step();
        PromoManager::instance = nullptr;
        // Started anew in each round, so a message from an earlier case cannot satisfy this one.
        engine::LogCapture log;
        RunCheck();
        EXPECT_FALSE(Shown()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
}

TEST_F(PromoFlow, AnOversizedReplyIsRefused) {
    Serve("/service/appInfo",
          AppInfoReply(11, 0, ",\"pad\":\"" + std::string(PromoManager::kMaxReplyBytes, 'x') + "\""));
    engine::LogCapture log;
    RunCheck();
    EXPECT_FALSE(Shown());
    // It is reported as a failed request, not as a reply that could not be used.
    EXPECT_TRUE(log.Contains("App info request failed"));
}

TEST_F(PromoFlow, PicturesThatArriveAreShownAndBadOnesKeepThePictureBefore) {
    // Width and height differ so that swapping them would show.
    engine::render::ImageData png(4, 3, engine::Color{1, 0, 0, 1});
    ASSERT_TRUE(png.WritePng((dir / "main.png").string()));
    Serve("/broken.png", "not a picture");
    Serve("/service/appInfo", AppInfoReply(11, 0,
                                           ",\"version_image\":\"" + Url("/main.png") +
                                               "\",\"version_icon\":\"" + Url("/broken.png") + "\""));
    MakeManager();
    auto marker = std::make_shared<engine::gui::Sprite>();
    // Placed before the pictures arrive; the broken one must leave this very sprite in place.
    view().sponsoredImageImage->sprite = marker;
    engine::LogCapture log;
    Settle();
    ASSERT_TRUE(Shown());
    auto main = view().imageImage->sprite;
    ASSERT_TRUE(main && main->pixels);
    EXPECT_EQ(main->pixels->image.width(), 4);
    EXPECT_EQ(main->pixels->image.height(), 3);
    // The sprite made from a loaded picture has its pivot in the middle.
    EXPECT_EQ(main->pivot.x, 0.5f);
    EXPECT_EQ(main->pivot.y, 0.5f);
    EXPECT_EQ(view().sponsoredImageImage->sprite, marker);
    EXPECT_TRUE(log.Contains("Promotion picture not shown"));
}

TEST_F(PromoFlow, APictureStillComingForAnEarlierDialogDoesNotLandOnTheNextOne) {
    engine::render::ImageData png(2, 2, engine::Color{0, 1, 0, 1});
    ASSERT_TRUE(png.WritePng((dir / "old.png").string()));
    MakeManager();
    // No app information is served, so the check opens nothing and the view is made active by
    // hand.
    view().gameObject().SetActive(true);
    view().SetPromoDialog(PromoDialog("Old", "", "", Url("/old.png"), "", "", "", ""));
    // Replaces the first dialog while its picture is still on the way. The new one has no picture,
    // so a sprite appearing later could only be the old one.
    view().SetPromoDialog(PromoDialog("New", "", "", "", "", "", "", ""));
    Settle();
    EXPECT_EQ(view().titleText->text, "New");
    EXPECT_FALSE(view().imageImage->sprite);
}

TEST_F(PromoFlow, PicturesFromANetworkServerMustBeWebAddresses) {
    MakeManager();
    view().gameObject().SetActive(true);
    // The other tests load pictures from files because the server itself is a file address. With a
    // web server set, a file address in a dialog has to be refused.
    cfg->Server = "https://service.example";
    engine::LogCapture log;
    PromoDialog d("T", "C", "https://store.example/details?id=x", "file:///etc/hostname", "S", "", "Go", "4");
    view().SetPromoDialog(d);
    Settle();
    EXPECT_FALSE(view().imageImage->sprite);
    EXPECT_TRUE(log.Contains("Promotion picture not loaded, not an address of the service"));
}

TEST_F(PromoFlow, TheButtonOpensTheLinkOnceAndLeavesTheDialogOpenAndCloseHidesIt) {
    Serve("/service/appInfo", AppInfoReply(11, 0));
    RunCheck();
    ASSERT_TRUE(Shown());
    ButtonOf("BtnCallToAction").onClick.Invoke();
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://store.example/details?id=me"}));
    EXPECT_TRUE(Shown());
    ButtonOf("BtnClose").onClick.Invoke();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(PromoFlow, AnEmptyOrNonWebLinkOpensNothing) {
    MakeManager();
    view().gameObject().SetActive(true);
    for (const char* link : {"", "market://details?id=x", "file:///tmp/x"}) {
        view().SetPromoDialog(PromoDialog("T", "", link, "", "", "", "", ""));
        view().CallToAction();
    }
    EXPECT_TRUE(Opened().empty());
}

TEST_F(PromoFlow, ASecondManagerRemovesItselfAndChecksNothing) {
    Serve("/service/appInfo", AppInfoReply(11, 0));
    MakeManager();
    PromoManager* first = manager;
    Settle();
    ASSERT_TRUE(Shown());
    // Closed so that a second check would be noticed by the dialog opening again.
    view().Close();
    // The result is not kept, so manager and view still refer to the first one, which is the one
    // that has to survive.
    PromoManager::Create();
    Settle();
    EXPECT_EQ(PromoManager::instance.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<PromoManager>().size(), 1u);
    EXPECT_FALSE(Shown()) << "no second check reopened the dialog";
}

}  // namespace
}  // namespace promotest
