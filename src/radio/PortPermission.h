#pragma once
// Why this user may not use a serial device, and what would help. The advice is a pure function
// of the device's owner, group and mode and of the user's groups, so every case can be tried
// without devices or users; reading those facts from the system is a thin layer beside it.

#include <QString>
#include <optional>
#include <sys/types.h>
#include <vector>

struct TPermissionFacts {
    uid_t Owner = 0;  // the device's
    gid_t Group = 0;
    mode_t Mode = 0;
    uid_t User = 0;                   // the effective user of this process
    std::vector<gid_t> SessionGroups; // the groups this process runs with
    std::vector<gid_t> ListedGroups;  // the groups the user database lists for the user now
};

enum class TPermissionAdvice {
    JoinGroup,     // the device's group may read and write it: join that group, then log in anew
    LogInAgain,    // the user is listed in that group, but this session began before
    NoGroupAdmits, // the mode admits no group to join (root's 0600, say): a udev rule must give one
    ModeAdmits,    // owner, group and mode let this session in: something else refuses it
};

TPermissionAdvice AdvisePermission(const TPermissionFacts& facts);

// The facts for this process and the device (a link is followed); nothing when it cannot be looked at.
std::optional<TPermissionFacts> ReadPermissionFacts(const QString& device);

// The message for a device this user may not open (PortJoinGroup, PortLogInAgain, PortNoGroup,
// PortAccessRefused, or PortNoAccess when the device cannot be looked at).
QString PortPermissionProblem(const QString& device);

// The short remark beside such a device in a list of ports.
QString PortPermissionRemark(const QString& device);
