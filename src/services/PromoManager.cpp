#include "services/PromoManager.h"

#include <utility>

#include "data/FirstCopy.h"
#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/InstalledApps.h"
#include "services/ServiceLinks.h"

namespace {

engine::net::HttpOptions ReplyOptions() {
    engine::net::HttpOptions options;
    options.timeoutSeconds = 60;
    options.stallSeconds = 15;
    options.maxBytes = PromoManager::kMaxReplyBytes;
    return options;
}

// The service server's address for path; nothing (logged) without a configuration table.
std::optional<std::string> ServiceUrl(const char* path) {
    const RemoteCfg* cfg = RemoteCfg::instance.get();
    if (!cfg) {
        engine::Log(std::string("No configuration table: ") + path + " not asked");
        return std::nullopt;
    }
    // The paths bring their own leading slash, so Server is expected without one at its end.
    return cfg->Server + path;
}

// The body of a finished GET; nothing (logged under what) when it failed or is empty.
std::optional<std::string> ReplyText(const engine::net::HttpRequest& request, const std::string& what) {
    if (request.isError()) {
        engine::Log(what + " request failed: " + request.error());
        return std::nullopt;
    }
    std::string text = request.text();
    if (text.empty()) {
        engine::Log(what + " reply is empty");
        return std::nullopt;
    }
    return text;
}

// Empty pieces are kept and there is always at least one: "a&&b" split at '&' gives "a", "" and
// "b", and an empty text gives one empty piece. getQueryMap relies on this when it reads the first
// piece unchecked.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

PromoLinks& PromoLinks::slots() {
    static PromoLinks links;
    return links;
}

void PromoLinks::CheckLinks(links::LinkCheck& check) const {
    check("PromoLinks.buildDialog", buildDialog);
}

PromoManager& PromoManager::Create() {
    auto& go = engine::GameObject::Create("PromoManager");
    auto& manager = go.AddComponent<PromoManager>();
    manager.promoDialogUI = links::Call(PromoLinks::slots().buildDialog, "PromoLinks.buildDialog",
                                        static_cast<PromoDialogView*>(nullptr), go);
    return manager;
}

void PromoManager::Awake() {
    KeepFirstCopy(*this, instance);
}

void PromoManager::Start() {
    // Only the kept instance may ask the server; a duplicate that Awake has sent to destruction
    // stops here.
    if (instance.get() != this) return;
    StartCoroutine(checkAppInfo());
}

engine::Routine PromoManager::checkAppInfo() {
    auto url = ServiceUrl(kAppInfoPath);
    if (!url) co_return;
    auto request = engine::net::Http::Get(*url, ReplyOptions());
    co_await request->Wait();
    auto text = ReplyText(*request, "App info");
    if (!text) co_return;
    std::string error;
    auto info = AppInfo::Parse(*text, &error);
    if (!info) {
        engine::Log("App info reply not used: " + error);
        co_return;
    }
    // The table is looked up again because the request was waited for in between. Without it the
    // code counts as 0, which equals the default of ggreview_version_code, so a reply lacking that
    // member then ends the flow on the next line.
    const int versionCode = RemoteCfg::instance ? RemoteCfg::instance->VersionCode : 0;
    if (versionCode == info->ggreview_version_code) co_return;  // the build under store review
    // With version_code 12 and ggreview_version_code 13, build 11 gets the update dialog, build 12
    // goes on to the promotions and build 13 has already left above. The review test comes first,
    // so that build sees nothing even when version_code is higher.
    if (versionCode < info->version_code) {
        Show(PromoDialog(info->version_title, info->version_content, info->version_link, info->version_image,
                         info->version_dev, info->version_icon, info->version_call_to_action,
                         kUpdateStarRating));
        co_return;
    }
    ShowPromoDialog();
}

void PromoManager::ShowPromoDialog() {
    // The request and the delay take time, so the old dialog goes away first; it stays hidden if
    // no promotion is found.
    HidePromoDialog();
    StartCoroutine(compareAndShowPromoDialog());
}

engine::Routine PromoManager::compareAndShowPromoDialog() {
    auto url = ServiceUrl(kPromoDialogPath);
    if (!url) co_return;
    auto request = engine::net::Http::Get(*url, ReplyOptions());
    co_await request->Wait();
    auto text = ReplyText(*request, "Promotion");
    if (!text) co_return;
    std::string error;
    auto reply = PromoDialogResponse::Parse(*text, &error);
    if (!reply) {
        engine::Log("Promotion reply not used: " + error);
        co_return;
    }
    if (!reply->active) co_return;
    co_await engine::WaitForSeconds(static_cast<float>(reply->delay_seconds));
    for (const PromoDialog& entry : Shuffle(reply->promoDialogs)) {
        const std::string package = getPackageNameByLink(entry.link);
        if (engine::platform::InstalledApps::IsInstalled(package)) continue;
        Show(entry);
        co_return;
    }
}

void PromoManager::HidePromoDialog() {
    if (promoDialogUI) promoDialogUI->gameObject().SetActive(false);
}

void PromoManager::Show(const PromoDialog& dialog) {
    if (!promoDialogUI) {
        engine::Log("No promotion dialog view: \"" + ServiceLinks::Printable(dialog.title) + "\" not shown");
        return;
    }
    // Activation must come first: SetPromoDialog fetches pictures only on an active object.
    promoDialogUI->gameObject().SetActive(true);
    promoDialogUI->SetPromoDialog(dialog);
}

std::vector<PromoDialog>& PromoManager::Shuffle(std::vector<PromoDialog>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        // Each place draws from the entries not yet fixed, itself included. For 3 entries that is
        // 3 * 2 * 1 = 6 ways for the 6 orders; drawing from the whole list each time would give 27
        // ways, which cannot split evenly over 6. The upper end has to be exclusive, since j is
        // used as an index.
        const int j = engine::Random::Range(i, count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    return list;
}

std::optional<std::map<std::string, std::string>> PromoManager::getQueryMap(const std::string& query,
                                                                            std::string* error) {
    std::map<std::string, std::string> map;
    // "details?id=one.two&hl=en" splits into the address and "id=one.two&hl=en", and that into two
    // pairs. A '?' with nothing after it leaves one empty piece, which has no '=' and so fails.
    const auto parts = Split(query, '?');
    if (parts.size() < 2) return map;
    for (const std::string& piece : Split(parts[1], '&')) {
        const auto pair = Split(piece, '=');
        if (pair.size() < 2) {
            if (error) *error = "\"" + piece + "\" has no '='";
            return std::nullopt;
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is noticed.
        if (!map.emplace(pair[0], pair[1]).second) {
            if (error) *error = "\"" + pair[0] + "\" is given twice";
            return std::nullopt;
        }
    }
    return map;
}

std::string PromoManager::getPackageNameByLink(const std::string& url) {
    auto map = getQueryMap(url);
    if (!map) return "";
    auto id = map->find("id");
    return id == map->end() ? "" : id->second;
}
