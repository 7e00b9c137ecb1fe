#pragma once
// The promotion and update dialog: two pictures, texts and a call-to-action button that opens
// the dialog's link (and leaves the dialog open). Built in code by Build, inactive until a flow
// of PromoManager shows it.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "services/PromoDialogView.h"
#include "services/PromoRecords.h"

class PromoDialogUI : public PromoDialogView {
public:
    engine::Ref<engine::gui::Text> titleText, contentText;
    engine::Ref<engine::gui::Image> imageImage;
    engine::Ref<engine::gui::Text> sponsoredNameText;
    engine::Ref<engine::gui::Image> sponsoredImageImage;
    engine::Ref<engine::gui::Text> callToActionText, starRatingText;
    std::string link;

    // Fills the texts and the link, and fetches both pictures; a picture that does not arrive
    // or does not decode leaves the one shown before. Call it on the active view.
    void SetPromoDialog(const PromoDialog& promoDialog) override;
    // The call-to-action button.
    void CallToAction();
    // The close button.
    void Close();

    // The view, under parent (with a canvas of its own), inactive. Children: "Dim", "Window"
    // with "Image", "Title", "Content", "SponsoredImage", "SponsoredName", "StarRating",
    // "BtnCallToAction" (caption "Text") and "BtnClose".
    static PromoDialogUI& Build(engine::GameObject& parent);

    static constexpr int kSortingOrder = 200;  // over the interface service's screens

private:
    engine::Routine DownloadPicture(std::string url, engine::Ref<engine::gui::Image> target);
    // Only addresses of the kind the service server has: a reply from the network cannot make
    // the game read local files.
    static bool PictureAddressAllowed(const std::string& url);

    std::array<engine::RoutineHandle, 2> pictureLoads_{};
};
