#include "ui/PromoDialogUI.h"

#include <utility>

#include "data/RemoteCfg.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Sprite.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Image.h"
#include "engine/render/TexturePixels.h"
#include "services/PromoManager.h"
#include "services/ServiceLinks.h"
#include "ui/UIBuild.h"

namespace {

engine::net::HttpOptions PictureOptions() {
    engine::net::HttpOptions options;
    options.timeoutSeconds = 60;
    options.stallSeconds = 15;
    options.maxBytes = 8u << 20;
    return options;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

void PromoDialogUI::SetPromoDialog(const PromoDialog& d) {
    if (titleText) titleText->text = d.title;
    if (contentText) contentText->text = d.content;
    if (callToActionText) callToActionText->text = d.callToAction;
    if (starRatingText) starRatingText->text = d.starRating;
    if (sponsoredNameText) sponsoredNameText->text = d.sponsoredName;
    link = d.link;
    // Pictures still coming for an earlier dialog must not land on this one.
    for (auto& load : pictureLoads_) {
        StopCoroutine(load);
        load = {};
    }
    if (!gameObject().activeInHierarchy()) return;
    pictureLoads_[0] = StartCoroutine(DownloadPicture(d.image, imageImage));
    pictureLoads_[1] = StartCoroutine(DownloadPicture(d.sponsoredImage, sponsoredImageImage));
}

engine::Routine PromoDialogUI::DownloadPicture(std::string url, engine::Ref<engine::gui::Image> target) {
    if (url.empty()) co_return;
    if (!PictureAddressAllowed(url)) {
        engine::Log("Promotion picture not loaded, not an address of the service: " +
                    ServiceLinks::Printable(url));
        co_return;
    }
    auto request = engine::net::Http::Get(url, PictureOptions());
    co_await request->Wait();
    if (request->isError()) {
        engine::Log("Promotion picture not loaded: " + ServiceLinks::Printable(url) + ": " +
                    request->error());
        co_return;
    }
    std::string error;
    const auto& bytes = request->bytes();
    auto image = engine::render::ImageData::Decode(bytes.data(), bytes.size(), error);
    if (!image) {
        engine::Log("Promotion picture not shown: " + ServiceLinks::Printable(url) + ": " + error);
        co_return;
    }
    if (!target) co_return;
    target->sprite = engine::gui::Sprite::FromPixels(
        "promo", engine::render::TexturePixels::From(std::move(*image)));  // pivot at the centre
}

bool PromoDialogUI::PictureAddressAllowed(const std::string& url) {
    if (ServiceLinks::IsWebLink(url)) return true;
    const RemoteCfg* cfg = RemoteCfg::instance.get();
    return StartsWith(url, "file://") && cfg && StartsWith(cfg->Server, "file://");
}

void PromoDialogUI::CallToAction() {
    if (!link.empty()) ServiceLinks::Open(link);
}

void PromoDialogUI::Close() {
    if (PromoManager::instance)
        PromoManager::instance->HidePromoDialog();
    else
        gameObject().SetActive(false);
}

PromoDialogUI& PromoDialogUI::Build(engine::GameObject& parent) {
    using engine::gui::RectTransform;
    auto& root = engine::GameObject::CreateWith<RectTransform>("PromoDialog", &parent.transform());
    root.AddComponent<engine::gui::Canvas>().sortingOrder = kSortingOrder;
    UIBuild::PopupRoot(root);

    auto& window = UIBuild::Panel(root, "Window", {920, 1300}, UIBuild::kPanel, "popup_bg").gameObject();
    auto place = [](engine::Component& c, float x, float y) -> engine::Component& {
        c.transform().SetLocalPosition({x, y, 0});
        return c;
    };
    auto& image = UIBuild::Panel(window, "Image", {840, 472}, {1, 1, 1, 1});
    place(image, 0, 330);
    auto& title = UIBuild::Label(window, "Title", {840, 100}, 56);
    place(title, 0, 20);
    auto& content = UIBuild::Label(window, "Content", {840, 260}, 40);
    place(content, 0, -170);
    auto& sponsoredImage = UIBuild::Panel(window, "SponsoredImage", {110, 110}, {1, 1, 1, 1});
    place(sponsoredImage, -365, -390);
    auto& sponsoredName = UIBuild::Label(window, "SponsoredName", {440, 60}, 36);
    sponsoredName.alignment = engine::render::TextAnchor::MiddleLeft;
    place(sponsoredName, -60, -390);
    auto& rating = UIBuild::Label(window, "StarRating", {200, 60}, 36);
    place(rating, 330, -390);
    auto& action = UIBuild::ButtonBox(window, "BtnCallToAction", {600, 140}, "btn_yes");
    place(action, 0, -540);
    auto& caption = UIBuild::Label(action.gameObject(), "Text", {600, 140}, 50);
    auto& close = UIBuild::ButtonBox(window, "BtnClose", {120, 120}, "btn_close", "X");
    place(close, 400, 590);

    auto& view = root.AddComponent<PromoDialogUI>();
    view.titleText = &title;
    view.contentText = &content;
    view.imageImage = &image;
    view.sponsoredNameText = &sponsoredName;
    view.sponsoredImageImage = &sponsoredImage;
    view.starRatingText = &rating;
    view.callToActionText = &caption;
    engine::Ref<PromoDialogUI> self(&view);
    action.onClick.AddListener([self] {
        if (self) self->CallToAction();
    });
    close.onClick.AddListener([self] {
        if (self) self->Close();
    });
    root.SetActive(false);
    return view;
}
