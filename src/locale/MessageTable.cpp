/*
 * Ties each key of section [Language] to a TLanguage member and a built-in UTF-8 default, and
 * fills a TLanguage from that table. SetBuiltInMessages sets every listed member to its default
 * without reading any file. LoadLanguage reads <appPath><languageName>.Ini and passes each row's
 * default as the fallback of ReadString. It then reports an oversized file in the words it has
 * just filled. Both functions reach the members through the table's pointers to members, so one
 * row is what puts a key in both paths.
 */
#include "locale/MessageTable.h"

#include "locale/IniFile.h"
#include "locale/MsgBox.h"

#include <QDir>

// Each row holds the key as it appears in the file (read as Latin-1), the member it fills and the
// default (read as UTF-8). Callers fill "%1" to "%4" with QString::arg, so a language file's
// wording has to keep the same placeholders.
const std::array<TMessageKey, 49> MessageKeys{{
    {"Confirmation", &TLanguage::Confirmation, "提示"},
    {"ExitProgram", &TLanguage::ExitProgram, "确定要退出系统？"},
    {"SaveProgram", &TLanguage::SaveProgram, "是否保存数据？"},
    {"Channel", &TLanguage::Channel, "信道"},
    {"Info", &TLanguage::Info, "信息"},
    {"OutRange", &TLanguage::OutRange, "频率超出范围！"},
    {"Caution", &TLanguage::Caution, "注意"},
    {"FChBigT", &TLanguage::FChBigT, "起始频道应小于结束频道！"},
    {"Close", &TLanguage::Close, "已关闭"},
    {"Open", &TLanguage::Open, "已启动"},
    {"ComError", &TLanguage::ComError, "检查所有连接及通信端口设置！"},
    {"ModError", &TLanguage::ModError, "机型错误，是否强写？"},
    {"ClearData", &TLanguage::ClearData, "是否清空数据？"},
    {"Modforce", &TLanguage::Modforce, "是否强制改写？"},
    {"All", &TLanguage::All, "全部"},
    {"ErrRange", &TLanguage::ErrRange, "频率出错！"},
    {"ModelType", &TLanguage::ModelType, "机型"},
    {"Frequency", &TLanguage::Frequency, "频率"},
    {"ReadOk", &TLanguage::ReadOk, "读取完成！"},
    {"WriteOk", &TLanguage::WriteOk, "写入完成！"},
    {"LPortError", &TLanguage::LPortError, "无法打开端口！"},
    {"FileDamaged", &TLanguage::FileDamaged, "文件 %1 已损坏或不完整，未作任何更改。"},
    {"NotCodeplug", &TLanguage::NotCodeplug, "文件 %1 不是本软件的写频数据文件，未作任何更改。"},
    {"FileOpenError", &TLanguage::FileOpenError, "无法打开文件 %1：%2"},
    {"FileSaveError", &TLanguage::FileSaveError, "无法保存文件 %1：%2。原有文件保持不变。"},
    {"SettingsSaveError", &TLanguage::SettingsSaveError, "无法保存设置：%1"},
    {"FileCreateError", &TLanguage::FileCreateError, "无法创建文件 %1：%2"},
    {"IniTooLarge", &TLanguage::IniTooLarge, "文件 %1 超过 1 MiB，未被读取，将使用内置设置。"},
    {"PartlyWritten", &TLanguage::PartlyWritten,
     "写入中途停止：对讲机中的数据只写入了一部分。请检查连接后重新写入。"},
    {"WriteCancelled", &TLanguage::WriteCancelled,
     "写入已取消：对讲机中的数据只写入了一部分。使用对讲机之前请重新写入。"},
    {"NothingWritten", &TLanguage::NothingWritten,
     "对讲机拒绝了第一行数据：没有写入任何内容，对讲机仍保留原有数据。"},
    {"NotRegularFile", &TLanguage::NotRegularFile, "它是设备、管道或文件夹，不是普通文件"},
    {"PortMissing", &TLanguage::PortMissing, "设备 %1 不存在。请检查写频线是否已插好。"},
    {"PortBusy", &TLanguage::PortBusy, "设备 %1 正被其他程序占用。请关闭该程序后重试。"},
    {"PortNoAccess", &TLanguage::PortNoAccess, "您没有使用设备 %1 的权限。在 Linux 上，请把您的用户加入 dialout 组（例如：sudo usermod -aG dialout $USER），然后注销并重新登录。"},
    {"PortNotSerial", &TLanguage::PortNotSerial, "设备 %1 不是串口。"},
    {"PortOtherError", &TLanguage::PortOtherError, "无法打开设备 %1：%2"},
    {"PortNameInvalid", &TLanguage::PortNameInvalid, "“%1”不是端口名称：端口名称是 COM 加编号，例如 COM1。"},
    {"PortNoDevice", &TLanguage::PortNoDevice,
     "%1 没有对应的设备：COM1 至 COM192 对应串口设备，其他编号需要在 SysInfo.Ini 的 [Ports] 节中指定设备。"},
    {"LinkPort", &TLanguage::LinkPort, "端口：%1"},
    {"PortNoPermission", &TLanguage::PortNoPermission, "无权限：请加入 dialout 组"},
    {"ImportRefused", &TLanguage::ImportRefused, "文件 %1 未导入，数据没有任何改动。以下各行有错（行号：列：原因）："},
    {"PasteRefused", &TLanguage::PasteRefused, "未粘贴，数据没有任何改动。以下各行有错（行号：列：原因）："},
    {"HelpMissing", &TLanguage::HelpMissing, "未找到用户指南 %1。"},
    {"HelpNotOpened", &TLanguage::HelpNotOpened, "本机没有能打开帮助文件 %1 的程序。请安装网页浏览器，或自行打开该文件。"},
    {"ModforceModels", &TLanguage::ModforceModels, "对讲机的机型是 %1，本数据的机型是 %2。是否强制改写？"},
    {"FreqReplaced", &TLanguage::FreqReplaced, "%1 MHz 超出本机型的频率极限 %2 MHz，已改为频段边界 %3 MHz。"},
    {"ErrTone", &TLanguage::ErrTone, "“%1”不是亚音。请输入 CTCSS 亚音（如 67.0）或 DCS 数字码（如 D023N、D023I）；原亚音保持不变。"},
    {"NoPrinter", &TLanguage::NoPrinter, "未安装打印机。请改用“打印预览”，再点击“导出 PDF”。"},
}};

// The warning's caption and text come from language, so that table must already be filled when
// this is called. The path is shown with the platform's separators, for example backslashes on
// Windows.
void ReportTooLargeFile(const TIniFile& file, const TLanguage& language)
{
    if (file.TooLarge())
        MsgBox(language.Caution, language.IniTooLarge.arg(QDir::toNativeSeparators(file.Path())),
               MsgInformation);
}

// Every call rebuilds each listed member from its UTF-8 default, so it also undoes a language
// loaded before.
void SetBuiltInMessages(TLanguage& language)
{
    for (const TMessageKey& key : MessageKeys)
        language.*key.Member = QString::fromUtf8(key.Default);
}

// The file name is plain concatenation, so appPath must end with a separator: "/opt/app/" and
// "English" give "/opt/app/English.Ini".
void LoadLanguage(TLanguage& language, const QString& appPath, const QString& languageName)
{
    const TIniFile file(appPath + languageName + QStringLiteral(".Ini"));
    for (const TMessageKey& key : MessageKeys)
        language.*key.Member = file.ReadString(QStringLiteral("Language"), QString::fromLatin1(key.Key),
                                               QString::fromUtf8(key.Default));
    // This comes after the loop, so the warning appears in the language just read, or in the
    // defaults for keys the file lacks.
    ReportTooLargeFile(file, language);
}
