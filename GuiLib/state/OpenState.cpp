/*
 * Parses the open handshake replies line by line. ParseReply tries a fixed list of sub-patterns in
 * order and acts on the first that matches, storing numbers as decimal text in the settings store
 * or handing them to the window. The register content answer is remembered so that a later EEPROM
 * structure version answer can be compared with it.
 */
#include "state/OpenState.h"

#include "state/SettingsKeys.h"
#include "state/TextHelpers.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {

const char kOpenPattern[] =
    "(the x resolution : 0x[0-9A-Fa-f]{2} [0-9A-Fa-f]{2})|(the y resolution : 0x[0-9A-Fa-f]{2} "
    "[0-9A-Fa-f]{2})|"
    "(he reference rawdata number: 0x([0-9A-Fa-f]{2}))|(the number of horizontal squares: 0x[0-9A-Fa-f]{2})|"
    "(the number of vertical squares: 0x[0-9A-Fa-f]{2})|(I2C_TIME_OUT)|(ister content: [0-9A-Fa-f]{2})|"
    "(rom structure version:\\s(0x[0-9A-Fa-f]{2}))|(ster_Bootloader_B?V\\d+)|(ave version: [^\x1B]+)|"
    "(ster version:.+)|(umber of (x|y) electrodes: 0x([0-9A-Fa-f]{2}))";

void Store(Settings& settings, const char* name, int value)
{
    settings.InsertOrReplace(ConfigParameter(name, IntToString(value, 0)));
}

// Electrode count: the count and a resolution of 512 per electrode.
void StoreElectrodes(WindowImp* window, const std::string& hex, const char* countKey, const char* resKey,
                     void (WindowImp::*show)(const char*))
{
    const int v = HexToInt(hex);
    Store(window->settings, countKey, v);
    Store(window->settings, resKey, v * 512);
    (window->*show)(IntToString(v, 0).c_str());
}

// High byte then low byte; a zero resolution leaves the stored one alone.
void StoreResolution(Settings& settings, const char* key, const std::string& high, const std::string& low)
{
    const int r = HexToInt(high + low);
    if (r != 0)
        Store(settings, key, r);
}

} // namespace

OpenState::OpenState(WindowImp* window) : State(window, kOpenPattern) {}

void OpenState::OnFirst()
{
    ParseReply();
    State::OnFirst();
}

void OpenState::OnUpdate()
{
    ParseReply();
}

void OpenState::ParseReply()
{
    boost::smatch m;
    // Each search overwrites m, so m belongs to the branch whose search found it.
    auto found = [&](const char* sub) { return boost::regex_search(text, m, boost::regex(sub)); };
    Settings& settings = window->settings;

    // Checked first: a bootloader reply requests the master download and nothing else.
    if (found("ster_Bootloader_B?V\\d+")) {
        window->RequestMasterDownload();
    } else if (found("he reference rawdata number: 0x([0-9A-Fa-f]{2})")) {
        // Stored one below the reported number, so 0x10 is stored as 15.
        Store(settings, keys::kReferenceElectrodes, HexToInt(m[1].str()) - 1);
    } else if (found("the number of horizontal squares: (0x[0-9A-Fa-f]{2})")) {
        Store(settings, keys::kHoriSquares, HexToInt(m[1].str()));
    } else if (found("the number of vertical squares: (0x[0-9A-Fa-f]{2})")) {
        Store(settings, keys::kVerSquares, HexToInt(m[1].str()));
    } else if (found("ster version: I2C master for (\\S+) Morvel \\S+ (B?V(\\S+))")) {
        // For "BV1.2", m[2] is "BV1.2" for the window and m[3] is "1.2" for the store.
        settings.InsertOrReplace(ConfigParameter(keys::kMasterVersion, m[3].str()));
        window->MasterVersion(m[2].str().c_str());
    } else if (found("ave version: ([^\x1B]+)")) {
        window->SlaveVersion(m[1].str().c_str());
    } else if (found("mber of x electrodes: 0x([0-9A-Fa-f]{2})")) {
        // 0x10 stores 16 electrodes and a resolution of 8192.
        StoreElectrodes(window, m[1].str(), keys::kXElectrodes, keys::kXRes, &WindowImp::ElectrodesX);
    } else if (found("mber of y electrodes: 0x([0-9A-Fa-f]{2})")) {
        StoreElectrodes(window, m[1].str(), keys::kYElectrodes, keys::kYRes, &WindowImp::ElectrodesY);
    } else if (found("the x resolution : 0x([0-9A-Fa-f]{2}) ([0-9A-Fa-f]{2})")) {
        // High 01 and low F4 join to 01F4, which is stored as 500.
        StoreResolution(settings, keys::kXRes, m[1].str(), m[2].str());
    } else if (found("the y resolution : 0x([0-9A-Fa-f]{2}) ([0-9A-Fa-f]{2})")) {
        StoreResolution(settings, keys::kYRes, m[1].str(), m[2].str());
    } else if (found("ucture version:\\s(0x([0-9A-Fa-f]{2}))")) {
        const std::string digits = m[2].str();
        // This is an exact text compare, so the register answer must arrive first and match in
        // case: "0a" and "0A" differ.
        const bool matches = registerText == digits;
        // The register answer, when there is one, is the version shown; otherwise the version's
        // own digits are used.
        const std::string source = registerText.empty() ? digits : registerText;
        std::string version = IntToString(HexToInt(source), 2);
        // A dot goes after the first character, so 18 becomes 1.8 and is shown as v1.8.
        version.insert(1, ".");
        window->EepromStructVersion("v" + version, matches);
    } else if (found("ister content: ([0-9A-Fa-f]{2})")) {
        registerText = m[1].str();
    }
}

} // namespace morvel_gui
