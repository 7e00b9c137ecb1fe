#pragma once
// The service server's replies about the app and its promotions, and the entries the dialog
// view shows. Missing members keep their defaults; a member of another type than its own makes
// the whole reply unusable.

#include <optional>
#include <string>
#include <vector>

// The app-info reply.
struct AppInfo {
    std::string status;
    std::string email;
    bool maintenance = false;
    std::string maintenance_title;
    std::string maintenance_content;
    int version_code = 0;  // latest version code of the app
    std::string version_title;
    std::string version_content;
    std::string version_name;
    std::string version_link;
    std::string version_image;
    std::string version_icon;
    std::string version_dev;
    std::string version_call_to_action;
    int ggreview_version_code = 0;  // version code of the build under store review

    // Nothing (and why in error) for a text that is not such a reply.
    static std::optional<AppInfo> Parse(const std::string& text, std::string* error);
};

// One promotion (or the update dialog's content).
struct PromoDialog {
    std::string title;
    std::string content;
    std::string link;  // the promoted app's store address; its query parameter "id" names the app
    std::string image;
    std::string sponsoredName;
    std::string sponsoredImage;
    std::string callToAction;
    std::string starRating;  // shown as it is

    PromoDialog() = default;
    PromoDialog(std::string title, std::string content, std::string link, std::string image,
                std::string sponsoredName, std::string sponsoredImage, std::string callToAction,
                std::string starRating);
    friend bool operator==(const PromoDialog&, const PromoDialog&) = default;
};

// The promotion reply.
struct PromoDialogResponse {
    std::string status;
    bool active = false;
    float active_days = 0;
    int delay_seconds = 0;  // waited before a promotion shows
    std::vector<PromoDialog> promoDialogs;

    static std::optional<PromoDialogResponse> Parse(const std::string& text, std::string* error);
};

// Kept for the notification form of a promotion; nothing uses it.
struct PromoNotification {
    std::string title;
    std::string content;
    std::string link;
    std::string image;
    std::string icon;

    PromoNotification() = default;
    PromoNotification(std::string title, std::string content, std::string link, std::string icon,
                      std::string image);
};
