// The host activity's static methods that the bridge calls: name and signature of each.
//
// The bridge, the desktop host and the scripted test host all name methods through this list.
#pragma once

#include <array>

struct HostMethodId {
    const char* name;
    const char* signature;
};

namespace hostmethod {
// One text and two ints, which the desktop host reads in this order: message, delay in seconds,
// notification id.
inline constexpr HostMethodId showLocalNotification{"showLocalNotification", "(Ljava/lang/String;II)V"};
// Takes the id that was given to showLocalNotification.
inline constexpr HostMethodId cancelLocalNotification{"cancelLocalNotification", "(I)V"};
inline constexpr HostMethodId sendScreen{"sendScreen", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId getVersionName{"getVersionName", "()Ljava/lang/String;"};
inline constexpr HostMethodId isInstalled{"isInstalled", "(Ljava/lang/String;)Z"};
inline constexpr HostMethodId isNetworkConnected{"isNetworkConnected", "()Z"};
inline constexpr HostMethodId showAlertView{"showAlertView", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId applicationFinish{"applicationFinish", "()V"};
inline constexpr HostMethodId isPreparedMovie{"isPreparedMovie", "()Z"};
// Returns nothing; the end of the video is reported later through didCompleteShowMovie.
inline constexpr HostMethodId playMovie{"playMovie", "()V"};
inline constexpr HostMethodId loadRewardedVideoAd{"loadRewardedVideoAd", "()V"};
inline constexpr HostMethodId isPlayGameLoggedIn{"isPlayGameLoggedIn", "()Z"};
inline constexpr HostMethodId startSignInIntent{"startSignInIntent", "()V"};
inline constexpr HostMethodId staticSignOut{"staticSignOut", "()V"};
// The time comes through callbackCloudSaveTime, not as a return value.
inline constexpr HostMethodId staticLoadSaveTime{"staticLoadSaveTime", "()V"};
inline constexpr HostMethodId staticLoadSaveGameData{"staticLoadSaveGameData", "()V"};
// Takes the backup text; the outcome and save time come through callbackCloudSave.
inline constexpr HostMethodId staticCloudSave{"staticCloudSave", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId staticCloudLoad{"staticCloudLoad", "()V"};
inline constexpr HostMethodId showProgress{"showProgress", "()V"};
inline constexpr HostMethodId dismissProgress{"dismissProgress", "()V"};
// Takes two texts, unlike the other dialog methods, which take one.
inline constexpr HostMethodId openTweetDialog{"openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethodId openFacebookDialog{"openFacebookDialog", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId openLineDialog{"openLineDialog", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId openTweetDialogCallback{"openTweetDialogCallback", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId openFacebookDialogCallback{"openFacebookDialogCallback",
                                                         "(Ljava/lang/String;)V"};
inline constexpr HostMethodId openLineDialogCallback{"openLineDialogCallback", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId staticFacebookLogin{"staticFacebookLogin", "()V"};
inline constexpr HostMethodId facebookLogout{"facebookLogout", "()V"};
inline constexpr HostMethodId isFacebookLoggedIn{"isFacebookLoggedIn", "()Z"};
inline constexpr HostMethodId getFbId{"getFbId", "()Ljava/lang/String;"};
inline constexpr HostMethodId getFbNm{"getFbNm", "()Ljava/lang/String;"};

// The array's length follows from its entries. A method declared above must be listed here too:
// both hosts walk this list to remove what they registered, and the scripted host also to give
// each method its default answer. An id left out would stay registered with a function that still
// points to a destroyed host.
inline constexpr std::array all = {
    showLocalNotification,
    cancelLocalNotification,
    sendScreen,
    getVersionName,
    isInstalled,
    isNetworkConnected,
    showAlertView,
    applicationFinish,
    isPreparedMovie,
    playMovie,
    loadRewardedVideoAd,
    isPlayGameLoggedIn,
    startSignInIntent,
    staticSignOut,
    staticLoadSaveTime,
    staticLoadSaveGameData,
    staticCloudSave,
    staticCloudLoad,
    showProgress,
    dismissProgress,
    openTweetDialog,
    openFacebookDialog,
    openLineDialog,
    openTweetDialogCallback,
    openFacebookDialogCallback,
    openLineDialogCallback,
    staticFacebookLogin,
    facebookLogout,
    isFacebookLoggedIn,
    getFbId,
    getFbNm,
};
}  // namespace hostmethod
