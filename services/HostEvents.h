// Custom events that answer the host bridge's cloud and sign-in requests, sent by the bridge and
// by the model's restore. They sit here, below the model and the screens, so that every sender
// and listener uses one name; screens/common/ScreenEvents.h includes this header. None of them
// carries data.
#pragma once

namespace event {

constexpr const char* ConnectedPlayGame = "on_connected_play_game";  // game-services sign-in done
constexpr const char* LoadCloudSaveTime = "load_cloud_save_time";    // the cloud save's time arrived
constexpr const char* CloudLoadSuccess = "cloudLoadSuccees";         // the model was restored from the cloud
constexpr const char* CloudSaveSuccess = "cloudSaveSuccees";         // the cloud backup was written
constexpr const char* SyncFailed = "syncFailed";                     // a cloud backup or restore failed

}  // namespace event
