/*
 * Turns enum values into the text that events carry, choosing by enumerator and not by number, so
 * renumbering one does not change its text. The switches have no default, which lets a compiler
 * warn when a new enumerator lacks a case.
 */
#include "sdk/ISdkEventSink.h"

namespace jambry {

const char* ToString(LevelTrackingStatus s) {
    switch (s) {
        case LevelTrackingStatus::start: return "start";
        case LevelTrackingStatus::win: return "win";
        case LevelTrackingStatus::lose: return "lose";
        case LevelTrackingStatus::quit: return "quit";
    }
    // Reached only by a number outside the enum: a 7 cast to LevelTrackingStatus comes out as
    // "start".
    return "start";
}

const char* ToString(TaskQuestStatus s) {
    switch (s) {
        case TaskQuestStatus::start: return "start";
        case TaskQuestStatus::candone: return "candone";
        case TaskQuestStatus::done: return "done";
    }
    return "start";
}

const char* ToString(PropertyPreset p) {
    switch (p) {
        case PropertyPreset::name: return "name";
        case PropertyPreset::avatar: return "avatar";
        case PropertyPreset::facebookId: return "facebookId";
        case PropertyPreset::email: return "email";
        case PropertyPreset::firebaseId: return "firebaseId";
        case PropertyPreset::lang: return "lang";
        case PropertyPreset::userType: return "userType";
        case PropertyPreset::fcmToken: return "fcmToken";
        case PropertyPreset::scene: return "scene";
        case PropertyPreset::deviceName: return "deviceName";
        case PropertyPreset::varkelid: return "varkelid";
        case PropertyPreset::receiveData: return "receiveData";
    }
    return "name";
}

}  // namespace jambry
