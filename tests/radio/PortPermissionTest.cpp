// What the program advises when a device is refused for want of permission, from the device's
// owner, group and mode and the user's groups.
#include "radio/PortPermission.h"

#include "messages/MessageTable.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Plain ids passed straight into TPermissionFacts; AdvisePermission compares them with no system
// lookup.
constexpr uid_t Root = 0, User = 1000, Other = 1001;
constexpr gid_t RootGroup = 0, Dialout = 20, Uucp = 14, UserGroup = 1000;

// Facts read, in order: device owner, device group, mode, user, session groups, then the groups
// the account has; with mode 0660 the group may read and write, with 0640 only read.
TEST(PortPermissionTest, AdvisesWhatWouldLetTheUserIn)
{
    using enum TPermissionAdvice;
    // JoinGroup when a group with read and write is in neither list, LogInAgain when it is only in
    // the account's, NoGroupAdmits when no group advice helps, ModeAdmits when the mode already
    // lets the user in.
    const struct {
        const char* Case;
        TPermissionFacts Facts;
        TPermissionAdvice Advice;
    } cases[] = {
        {"the usual cable, user never joined", {Root, Dialout, 0660, User, {UserGroup}, {UserGroup}}, JoinGroup},
        {"another distribution's group", {Root, Uucp, 0660, User, {UserGroup}, {UserGroup, Dialout}}, JoinGroup},
        {"joined, session older than that", {Root, Dialout, 0660, User, {UserGroup}, {UserGroup, Dialout}}, LogInAgain},
        {"root's own device", {Root, RootGroup, 0600, User, {UserGroup}, {UserGroup, Dialout}}, NoGroupAdmits},
        {"root's group may use it", {Root, RootGroup, 0660, User, {UserGroup}, {UserGroup}}, NoGroupAdmits},
        {"group may only read", {Root, Dialout, 0640, User, {UserGroup}, {UserGroup}}, NoGroupAdmits},
        {"in the group, which may not write", {Root, Dialout, 0646, User, {UserGroup, Dialout}, {UserGroup, Dialout}}, NoGroupAdmits},
        {"another user's device", {Other, Dialout, 0600, User, {UserGroup, Dialout}, {UserGroup, Dialout}}, NoGroupAdmits},
        {"own device without write", {User, Dialout, 0460, User, {UserGroup, Dialout}, {UserGroup, Dialout}}, NoGroupAdmits},
        {"in the group now: something else refuses", {Root, Dialout, 0660, User, {UserGroup, Dialout}, {UserGroup, Dialout}}, ModeAdmits},
        {"the primary group is the device's", {Root, UserGroup, 0660, User, {UserGroup}, {UserGroup}}, ModeAdmits},
        {"open to everyone", {Root, Dialout, 0666, User, {UserGroup}, {UserGroup}}, ModeAdmits},
        {"own device", {User, UserGroup, 0600, User, {UserGroup}, {UserGroup}}, ModeAdmits},
        {"the superuser", {Other, Dialout, 0000, Root, {RootGroup}, {RootGroup}}, ModeAdmits},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdvisePermission(c.Facts), c.Advice) << c.Case;
}

TEST(PortPermissionTest, ReadsTheDeviceAndTheUserAndWordsTheAdvice)
{
    // Loads the built-in texts so the language strings compared below are filled.
    SetBuiltInMessages(theLanguage());
    QTemporaryDir folder;
    const QString missing = folder.path() + "/gone";
    // A missing path yields no facts, and both texts fall back to the no-access problem and the
    // no-permission remark.
    EXPECT_FALSE(ReadPermissionFacts(missing));
    EXPECT_EQ(PortPermissionProblem(missing), theLanguage().PortNoAccess.arg(missing));
    EXPECT_EQ(PortPermissionRemark(missing), theLanguage().PortNoPermission);

    // The temporary folder belongs to the effective user, so its facts must report that user as
    // both owner and user.
    const std::optional<TPermissionFacts> facts = ReadPermissionFacts(folder.path());
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->Owner, ::geteuid());
    EXPECT_EQ(facts->User, ::geteuid());
    // The session groups must include the effective group id.
    EXPECT_NE(std::find(facts->SessionGroups.begin(), facts->SessionGroups.end(), ::getegid()), facts->SessionGroups.end());
    // The folder is this user's own and open to it: nothing in its mode refuses.
    EXPECT_EQ(PortPermissionProblem(folder.path()), theLanguage().PortAccessRefused.arg(folder.path()));
}

} // namespace
