/*
 * Shows the five-level block around a given level as numbers, icons, ticks and a focus frame. All
 * the lists are read with the same slot index, and a missing piece is passed over without stopping
 * the rest.
 */
#include "kitchen/panels/EventLevelStrip.h"

#include "core/EventDataController.h"
#include "engine/Log.h"

namespace jambry {

namespace {

// Gives null for an index past the end, so Build needs one pointer check per piece.
template <class T>
T* Slot(std::vector<engine::Ref<T>>& v, int i) {
    return i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

void EventLevelStrip::Build(int chapter, int levelId) {
    if (static_cast<int>(levelsText.size()) < Slots || static_cast<int>(levelsIcon.size()) < Slots ||
        static_cast<int>(ticks.size()) < Slots || static_cast<int>(focusFrames.size()) < Slots)
        engine::Log::Warning("Event level strip: fewer than {} slots; the missing ones stay empty", Slots);
    auto sprite = [this](int i) -> std::string {
        if (i < static_cast<int>(levelIconSprites.size())) return levelIconSprites[static_cast<size_t>(i)];
        return {};
    };
    auto* events = EventDataController::Instance.get();
    // Levels 6 to 10 share a block: for level 7, (7 - 1) / 5 * 5 + 1 = 6.
    const int first = FirstOfBlock(levelId);
    const int next = events ? events->GetNextLevel(chapter) : 0;
    for (int i = 0; i < Slots; ++i) {
        const int id = first + i;
        if (auto* t = Slot(levelsText, i)) t->text = std::to_string(id);
        auto* tick = Slot(ticks, i);
        if (tick) tick->SetActive(false);
        auto* icon = Slot(levelsIcon, i);
        // The finished state is tested first, so a finished level gets its tick even if it is also
        // the next one.
        if (events && events->GetLevelState(chapter, id) > 0) {
            if (icon) icon->sprite = sprite(0);
            if (tick) tick->SetActive(true);
        } else if (id == next) {
            if (icon) {
                if (auto* parent = icon->gameObject()->parent()) parent->transform().localScale = {0.75f, 0.75f, 0.75f};
                icon->sprite = sprite(1);
            }
            if (auto* frame = Slot(focusFrames, i)) frame->SetActive(true);
        } else if (icon) {
            icon->sprite = sprite(2);
        }
    }
}

}  // namespace jambry
