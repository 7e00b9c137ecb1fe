#pragma once
// What the promotion service needs of its dialog: the screens build the view (it sits above
// this service), the service only fills and shows it.

#include "engine/core/Component.h"
#include "services/PromoRecords.h"

class PromoDialogView : public engine::Component {
public:
    // Fills the dialog from promoDialog; called on the active view.
    virtual void SetPromoDialog(const PromoDialog& promoDialog) = 0;
};
