/*
 * Decides why the effective user cannot read and write a device, and turns that into a message or
 * a short remark. ReadPermissionFacts gathers owner, group, mode and both group lists from stat
 * and the user database. AdvisePermission judges those facts alone. PortPermissionProblem and
 * PortPermissionRemark each call both, then pick the language text for the advice, naming the
 * group, owner or mode where the text needs it.
 */
#include "radio/PortPermission.h"

#include "messages/MessageTable.h"

#include <QFile>
#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Holds(const std::vector<gid_t>& groups, gid_t group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool ReadsAndWrites(mode_t mode, mode_t readBit, mode_t writeBit)
{
    return (mode & readBit) != 0 && (mode & writeBit) != 0;
}

// The groups of the running process: the effective one and the supplementary ones.
std::vector<gid_t> SessionGroups()
{
    const int count = ::getgroups(0, nullptr);
    // A failing getgroups returns -1, which max turns into an empty vector instead of a huge size.
    std::vector<gid_t> groups(size_t(std::max(count, 0)));
    // When the second call returns a different count, the supplementary groups are dropped and
    // only the effective group is kept.
    if (count > 0 && ::getgroups(count, groups.data()) != count)
        groups.clear();
    // The effective group is appended even when getgroups already listed it; a repeated entry does
    // not change what Holds finds.
    groups.push_back(::getegid());
    return groups;
}

// The groups the user database lists for the user now, which a new login would get.
std::vector<gid_t> ListedGroups(uid_t user)
{
    const passwd* entry = ::getpwuid(user);
    if (!entry)
        return {};
    // Thirty-two slots are tried first. When the user is in more groups, getgrouplist fails and
    // sets count to the number needed, so the retry uses that size.
    int count = 32;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count) < 0) {
        groups.resize(size_t(count));  // count now says how many there are
        if (::getgrouplist(entry->pw_name, entry->pw_gid, groups.data(), &count) < 0)
            return {};
    }
    groups.resize(size_t(count));
    return groups;
}

QString GroupName(gid_t group)
{
    const struct group* entry = ::getgrgid(group);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(group);
}

QString UserName(uid_t user)
{
    const passwd* entry = ::getpwuid(user);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(user);
}

QString ModeText(mode_t mode)
{
    // Keeps the permission and special bits and prints them as four octal digits, so a character
    // device's mode 020660 gives "0660".
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

} // namespace

TPermissionAdvice AdvisePermission(const TPermissionFacts& facts)
{
    const mode_t mode = facts.Mode;
    if (facts.User == 0)
        return TPermissionAdvice::ModeAdmits;  // the mode does not bind the superuser
    // The system takes the owner's bits for the owner, the group's for a member, the others' for
    // the rest, whatever the other bits allow.
    if (facts.User == facts.Owner)
        return ReadsAndWrites(mode, S_IRUSR, S_IWUSR) ? TPermissionAdvice::ModeAdmits : TPermissionAdvice::NoGroupAdmits;
    const bool groupAdmits = ReadsAndWrites(mode, S_IRGRP, S_IWGRP);
    // Group membership is decided before the others' bits; a session member whose group bits lack
    // read or write gets NoGroupAdmits.
    if (Holds(facts.SessionGroups, facts.Group))
        return groupAdmits ? TPermissionAdvice::ModeAdmits : TPermissionAdvice::NoGroupAdmits;
    if (ReadsAndWrites(mode, S_IROTH, S_IWOTH))
        return TPermissionAdvice::ModeAdmits;
    // Joining root's group would hand out far more than a serial port.
    if (!groupAdmits || facts.Group == 0)
        return TPermissionAdvice::NoGroupAdmits;
    // For a device with mode 0660 in group dialout, a user outside the session's groups but listed
    // in dialout gets LogInAgain, and one not listed gets JoinGroup.
    return Holds(facts.ListedGroups, facts.Group) ? TPermissionAdvice::LogInAgain : TPermissionAdvice::JoinGroup;
}

std::optional<TPermissionFacts> ReadPermissionFacts(const QString& device)
{
    struct stat status {};
    if (::stat(QFile::encodeName(device).constData(), &status) != 0)
        return std::nullopt;
    const uid_t user = ::geteuid();
    return TPermissionFacts{status.st_uid, status.st_gid, status.st_mode, user, SessionGroups(), ListedGroups(user)};
}

QString PortPermissionProblem(const QString& device)
{
    const TLanguage& language = theLanguage();
    const std::optional<TPermissionFacts> facts = ReadPermissionFacts(device);
    if (!facts)
        return language.PortNoAccess.arg(device);
    switch (AdvisePermission(*facts)) {
    case TPermissionAdvice::JoinGroup: return language.PortJoinGroup.arg(device, GroupName(facts->Group));
    case TPermissionAdvice::LogInAgain: return language.PortLogInAgain.arg(device, GroupName(facts->Group));
    case TPermissionAdvice::NoGroupAdmits:
        return language.PortNoGroup.arg(device, UserName(facts->Owner), GroupName(facts->Group), ModeText(facts->Mode));
    // ModeAdmits means the permission bits are not what refuses the open, so the general refusal
    // text after the switch is used.
    case TPermissionAdvice::ModeAdmits: break;
    }
    return language.PortAccessRefused.arg(device);
}

QString PortPermissionRemark(const QString& device)
{
    const TLanguage& language = theLanguage();
    const std::optional<TPermissionFacts> facts = ReadPermissionFacts(device);
    if (!facts)
        return language.PortNoPermission;
    switch (AdvisePermission(*facts)) {
    case TPermissionAdvice::JoinGroup: return language.PortJoinGroupRemark.arg(GroupName(facts->Group));
    case TPermissionAdvice::LogInAgain: return language.PortLogInAgainRemark;
    case TPermissionAdvice::NoGroupAdmits: return language.PortNoGroupRemark;
    case TPermissionAdvice::ModeAdmits: break;
    }
    return language.PortNoPermission;
}
