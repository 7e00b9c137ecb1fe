#pragma once
// Once per app start asks the service server about the app: a newer version shows the update
// dialog; otherwise the promotion list is fetched, the delay it asks for waited, the list
// shuffled, and the first promotion whose app is not installed shown. Made in the loading
// scene; the first copy is kept across scene loads and a later one destroys its own object.
//
// Replies that fail, are empty or do not parse show nothing (and are logged).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/Links.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/PromoDialogView.h"
#include "services/PromoRecords.h"

// What the promotion service needs above it: the builder of its dialog view, placed under the
// manager's object. Filled by the composition root.
struct PromoLinks {
    std::function<PromoDialogView*(engine::GameObject& parent)> buildDialog;

    void CheckLinks(links::LinkCheck& check) const;
    static PromoLinks& slots();
};

class PromoManager : public engine::Component {
public:
    static constexpr const char* kAppInfoPath = "/service/appInfo";
    static constexpr const char* kPromoDialogPath = "/service/promoDialog";
    static constexpr const char* kUpdateStarRating = "4.5";
    static constexpr std::uint64_t kMaxReplyBytes = 1u << 20;

    static inline engine::Ref<PromoManager> instance;
    engine::Ref<PromoDialogView> promoDialogUI;  // the dialog view, inactive until shown

    // The app-info request and the decision between the update dialog, the promotion flow and
    // nothing (the build under store review).
    engine::Routine checkAppInfo();
    // Hides the dialog and starts the promotion flow.
    void ShowPromoDialog();
    engine::Routine compareAndShowPromoDialog();
    void HidePromoDialog();

    // In place, every order equally likely; returns list.
    static std::vector<PromoDialog>& Shuffle(std::vector<PromoDialog>& list);
    // The query parameter "id" of url; "" when the query is bad or has no "id".
    static std::string getPackageNameByLink(const std::string& url);
    // The query parameters of an address: empty without '?'; nothing (and why in error) when a
    // piece has no '=' or a name comes twice. Only the part up to a second '?' counts.
    static std::optional<std::map<std::string, std::string>> getQueryMap(const std::string& query,
                                                                         std::string* error = nullptr);

    // The manager's object with its dialog view (from PromoLinks' builder), in the scene being built.
    static PromoManager& Create();

protected:
    void Awake() override;
    // First frame of the instance: the check starts.
    void Start() override;

private:
    void Show(const PromoDialog& dialog);
};
