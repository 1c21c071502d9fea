/*
 * Turns customer definitions into templates that build complete customer objects in code. Load
 * makes the whole list, and Fill puts it into the DataController or completes a list already
 * there. Calling a template later creates the body, the mood bubble, the sounds and the controller
 * under the given parent.
 */
#include "kitchen/scene/CustomerLooks.h"

#include "core/CustomerDefinitions.h"
#include "core/DataController.h"
#include "engine/Assets.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonLook.h"
#include "engine/SpriteRenderer.h"
#include "kitchen/CustomerAnimationController.h"
#include "kitchen/CustomerController.h"

namespace jambry {

std::vector<CustomerScriptable> CustomerLooks::Load() {
    auto looks = CustomerDefinitions::Load();
    for (auto& look : looks) look.customerTemplate = MakeTemplate(look);
    return looks;
}

// Returns true only when the list was empty and has now been loaded with at least one look. Adding
// missing templates to an existing list still returns false, and templates already set are kept.
bool CustomerLooks::Fill(DataController& data) {
    if (data.customerScriptables.empty()) {
        data.customerScriptables = Load();
        return !data.customerScriptables.empty();
    }
    for (auto& look : data.customerScriptables)
        if (!look.customerTemplate) look.customerTemplate = MakeTemplate(look);
    return false;
}

// The lambda captures copies, so a template stays valid when the list it came from is moved or
// freed. An empty sprite name falls back to the id: 7 gives customer_7. Only the _worried picture
// is looked for, and it stands for the whole set, so a look that has it needs _happy and _angry
// pictures as well.
engine::Template CustomerLooks::MakeTemplate(const CustomerScriptable& look) {
    const int id = look.customerId;
    const std::string sprite = look.customerSprite.empty() ? "customer_" + std::to_string(id) : look.customerSprite;
    const std::string skeleton = look.sk;
    const engine::Vec3 scale = look.scale;
    return [id, sprite, skeleton, scale](engine::GameObject* parent) {
        auto* obj = engine::GameObject::Create("Customer" + std::to_string(id), parent);
        obj->transform().localScale = scale;
        auto* picture = obj->AddComponent<engine::SpriteRenderer>();
        picture->sprite = sprite;
        picture->size = {1.3f, 1.8f};
        picture->sortingOrder = 2;
        obj->AddComponent<engine::SkeletonAnimation>(skeleton);
        // A bubble over the head tells the customer's mood at a glance: worried when patience
        // runs low, angry when it is nearly gone, delighted when served.
        auto* mood = engine::GameObject::Create("Mood", obj);
        // The bubble is a child of the customer, so the look's scale applies to it too: at scale 2
        // this offset of 0.5 and 0.75 becomes 1 and 1.5. Its sorting order of 3 draws it over the
        // body's 2.
        mood->transform().localPosition = {0.5f, 0.75f, -0.05f};
        auto* bubble = mood->AddComponent<engine::SpriteRenderer>();
        bubble->size = {0.5f, 0.5f};
        bubble->sortingOrder = 3;
        auto* moodLook = mood->AddComponent<engine::SkeletonLook>();
        moodLook->restHidden = true;
        moodLook->looks = {{"discomfort", "mood_worried"}, {"frustrating", "mood_angry"}, {"happy", "mood_happy"}};
        // The face follows the mood too, where the look has those pictures.
        if (engine::Assets::Exists("Sprites/" + sprite + "_worried.svg"))
            obj->AddComponent<engine::SkeletonLook>()->looks = {{"happy", sprite + "_happy"},
                                                                 {"happy_out", sprite + "_happy"},
                                                                 {"discomfort", sprite + "_worried"},
                                                                 {"frustrating", sprite + "_angry"}};
        auto* voice = obj->AddComponent<CustomerAnimationController>();
        voice->appearSfx = "customer_appear";
        voice->happySfx = "customer_happy";
        voice->angrySfx = "customer_angry";
        voice->sadSfx = "customer_sad";
        // The id is what ties the spawned object back to its definition.
        obj->AddComponent<CustomerController>()->customerId = id;
        return obj;
    };
}

}  // namespace jambry
