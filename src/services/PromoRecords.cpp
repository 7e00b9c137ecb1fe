/*
 * Turns the text of a server reply into a typed record, or into an empty optional and a reason.
 * Each Parse passes a fill lambda to ParseRecord, which has ParseObject check the text, then lets
 * the lambda copy members through a Members reader into a default-built record. Failures inside
 * are thrown, and ParseRecord's catch turns them into the error text. A record that was only
 * partly filled is therefore not returned.
 */
#include "services/PromoRecords.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Replies are small; anything nested deeper than this is not one of them.
constexpr int kMaxDepth = 8;

// Reads the members of one object; a member of the wrong type throws with its name.
class Members {
public:
    // Only a reference is kept, so the JSON object must outlive the reader; a temporary must not
    // be passed.
    explicit Members(const json& object) : object_(object) {}

    void Text(const char* name, std::string& out) const {
        if (const json* v = Find(name)) {
            if (!v->is_string()) Wrong(name, "text");
            out = v->get<std::string>();
        }
    }
    void Int(const char* name, int& out) const {
        if (const json* v = Find(name)) {
            // The library stores a non-negative whole number as unsigned, and is_number_integer is
            // true for those as well, so this branch has to come first. Reading a huge unsigned
            // value as signed could wrap it into range. 2147483647 passes and 2147483648 is
            // refused; 1.0 counts as a fraction type and is refused too.
            if (v->is_number_unsigned()) {
                if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    Wrong(name, "a whole number in range");
                out = static_cast<int>(v->get<std::uint64_t>());
            } else if (v->is_number_integer()) {
                auto n = v->get<std::int64_t>();
                if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                    Wrong(name, "a whole number in range");
                out = static_cast<int>(n);
            } else {
                Wrong(name, "a whole number");
            }
        }
    }
    void Float(const char* name, float& out) const {
        if (const json* v = Find(name)) {
            // Whole numbers are accepted here, so 3 is read as 3.0, while the text "3" is refused.
            if (!v->is_number()) Wrong(name, "a number");
            out = v->get<float>();
        }
    }
    void Bool(const char* name, bool& out) const {
        if (const json* v = Find(name)) {
            if (!v->is_boolean()) Wrong(name, "true or false");
            out = v->get<bool>();
        }
    }
    // null or absent: the default stays.
    const json* Find(const char* name) const {
        auto it = object_.find(name);
        return it == object_.end() || it->is_null() ? nullptr : &*it;
    }

private:
    // Makes messages such as "delay_seconds" is not a whole number. The throw leaves the fill
    // lambda at once, so the first bad member is the one reported.
    [[noreturn]] static void Wrong(const char* name, const char* type) {
        throw std::runtime_error(std::string("\"") + name + "\" is not " + type);
    }
    const json& object_;
};

// The text as one JSON object, or a thrown reason.
json ParseObject(const std::string& text) {
    bool tooDeep = false;
    // Answering false makes the parser discard the value instead of building it, and once the flag
    // is set every later answer is false as well. The flag is needed because a discarded result
    // alone does not tell why.
    json::parser_callback_t limit = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    // With exceptions off, broken text comes back as a discarded value, which gets its own short
    // message below.
    json j = json::parse(text, limit, /*allow_exceptions=*/false);
    // Tested before is_discarded, since a reply that is cut off for its depth can come back
    // discarded too and would be reported as invalid JSON.
    if (tooDeep) throw std::runtime_error("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (j.is_discarded()) throw std::runtime_error("not valid JSON");
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    return j;
}

// Record is named by the caller and Fill is deduced from the lambda.
template <class Record, class Fill>
std::optional<Record> ParseRecord(const std::string& text, std::string* error, Fill fill) {
    try {
        json j = ParseObject(text);
        Record r;
        // Members refers to j, which stays alive in this scope until the lambda is done.
        fill(Members(j), r);
        return r;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

// No member is required: "{}" parses, with both version codes 0 and the texts empty. The names in
// quotes are the keys of the reply and must match it exactly.
std::optional<AppInfo> AppInfo::Parse(const std::string& text, std::string* error) {
    return ParseRecord<AppInfo>(text, error, [](const Members& m, AppInfo& a) {
        m.Text("status", a.status);
        m.Text("email", a.email);
        m.Bool("maintenance", a.maintenance);
        m.Text("maintenance_title", a.maintenance_title);
        m.Text("maintenance_content", a.maintenance_content);
        m.Int("version_code", a.version_code);
        m.Text("version_title", a.version_title);
        m.Text("version_content", a.version_content);
        m.Text("version_name", a.version_name);
        m.Text("version_link", a.version_link);
        m.Text("version_image", a.version_image);
        m.Text("version_icon", a.version_icon);
        m.Text("version_dev", a.version_dev);
        m.Text("version_call_to_action", a.version_call_to_action);
        m.Int("ggreview_version_code", a.ggreview_version_code);
    });
}

std::optional<PromoDialogResponse> PromoDialogResponse::Parse(const std::string& text, std::string* error) {
    return ParseRecord<PromoDialogResponse>(text, error, [](const Members& m, PromoDialogResponse& r) {
        m.Text("status", r.status);
        m.Bool("active", r.active);
        m.Float("active_days", r.active_days);
        m.Int("delay_seconds", r.delay_seconds);
        // A missing or null list is no error and leaves promoDialogs empty, so the caller finds
        // nothing to show.
        const json* list = m.Find("promoDialogs");
        if (!list) return;
        if (!list->is_array()) throw std::runtime_error("\"promoDialogs\" is not a list");
        for (const json& item : *list) {
            // One bad entry throws and so refuses the whole reply, including the good entries read
            // before it.
            if (!item.is_object()) throw std::runtime_error("an entry of \"promoDialogs\" is not an object");
            // A second reader for the entry: e reads from item, while m still reads from the reply
            // around it.
            Members e(item);
            PromoDialog d;
            e.Text("title", d.title);
            e.Text("content", d.content);
            e.Text("link", d.link);
            e.Text("image", d.image);
            e.Text("sponsoredName", d.sponsoredName);
            e.Text("sponsoredImage", d.sponsoredImage);
            e.Text("callToAction", d.callToAction);
            e.Text("starRating", d.starRating);
            r.promoDialogs.push_back(std::move(d));
        }
    });
}

// All eight parameters are strings, so swapped arguments still compile. checkAppInfo depends on
// this order when it passes version_dev as sponsoredName and version_icon as sponsoredImage.
PromoDialog::PromoDialog(std::string title_, std::string content_, std::string link_, std::string image_,
                         std::string sponsoredName_, std::string sponsoredImage_, std::string callToAction_,
                         std::string starRating_)
    : title(std::move(title_)),
      content(std::move(content_)),
      link(std::move(link_)),
      image(std::move(image_)),
      sponsoredName(std::move(sponsoredName_)),
      sponsoredImage(std::move(sponsoredImage_)),
      callToAction(std::move(callToAction_)),
      starRating(std::move(starRating_)) {}

// The icon comes before the image here, though the struct declares image first; both are strings,
// so the compiler does not catch a mix-up.
PromoNotification::PromoNotification(std::string title_, std::string content_, std::string link_,
                                     std::string icon_, std::string image_)
    : title(std::move(title_)),
      content(std::move(content_)),
      link(std::move(link_)),
      image(std::move(image_)),
      icon(std::move(icon_)) {}
