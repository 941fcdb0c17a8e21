/*
 * Parses touch report lines into a fixed table of touch slots and tells the window when the view
 * must be redrawn. The base class holds the geometry from the settings store, the current and
 * previous slot tables and the last published text. Each subclass's OnUpdate parses the matched
 * text into integers, resets the active set, fills slots and then compares the result with the
 * line before. The flag variant also decodes a two-digit hex status field and, in its pen build, a
 * pressure value.
 */
#include "state/TouchStates.h"

#include "state/ElectrodeCount.h"
#include "state/LogMarkup.h"
#include "state/SettingsKeys.h"
#include "state/WindowImp.h"

namespace morvel_gui {

namespace {
// "(", whitespace, then digits, each optionally followed by a comma.
const char kTouchPattern[] = "\\(\\s(\\d+,?)+";
// Group 3 captures the two hex digits after F when the status field is present.
const char kFlagPattern[] = "\\(\\s(\\d+,?)+(F([0-9A-F]{2}))?";
// Requires sixteen numbers after "( ".
const char kPenPattern[] = "\\(\\s(\\d+,?){16}";
constexpr int kPenSlot = 8;
constexpr int kPenId = 254;
// Pen identifier 254 maps to slot 8 and eraser 255 to slot 9, by adding their offset from 254 to
// kPenSlot.
constexpr int kEraserId = 255;

int LinesOf(const WindowImp* window, const char* key)
{
    return ElectrodeSetting(window->settings, key, 1);
}

int SlotOf(int identifier)
{
    // Keeps the result in 0..7 for negative identifiers too: 9 gives 1 and -1 gives 7. Slots 5 to
    // 7 lie outside a five-slot table and Touch drops them.
    return ((identifier % 8) + 8) % 8;
}

const boost::regex& NumberPattern()
{
    static const boost::regex number("(-?\\d+)");
    return number;
}
} // namespace

int ReverseFlagBits(int value)
{
    int out = 0;
    // Only bits 0 to 4 are read: 0x03 becomes 0x18.
    for (int bit = 0; bit < 5; ++bit)
        if (value & (0x10 >> bit))
            out |= 1 << bit;
    return out;
}

Normal::Normal(WindowImp* window, const char* pattern, int slots)
    : State(window, pattern), points(size_t(slots)), active(size_t(slots)), previousPoints(size_t(slots)),
      previousActive(size_t(slots)), xLines(LinesOf(window, keys::kXElectrodes)),
      yLines(LinesOf(window, keys::kYElectrodes))
{
}

void Normal::ReadGeometry()
{
    Settings& settings = window->settings;
    ConfigParameter found;
    // The defaults of 800 by 600 stay when a key is absent. A present but unreadable value becomes
    // 0 through ToInt, and either result is written back.
    if (settings.Find(keys::kXRes, found))
        xRes = ToInt(found.Value());
    if (settings.Find(keys::kYRes, found))
        yRes = ToInt(found.Value());
    settings.InsertOrReplace(ConfigParameter(keys::kXRes, std::to_string(xRes)));
    settings.InsertOrReplace(ConfigParameter(keys::kYRes, std::to_string(yRes)));
    if (settings.Find(keys::kXReverse, found))
        xReverse = found.Value() == "True";
    if (settings.Find(keys::kYReverse, found))
        yReverse = found.Value() == "True";
}

void Normal::OnFirst()
{
    // Geometry is read before the base clears the display and before the touch scene is shown with
    // this state.
    ReadGeometry();
    State::OnFirst();
    window->ShowNormalScene(this);
}

std::vector<int> Normal::Ints()
{
    std::vector<int> ints;
    // ParseInts restores the vector when a number is out of 32-bit range, so such a line gives no
    // integers and therefore no touches.
    ParseInts(ints, NumberPattern());
    return ints;
}

bool Normal::Touch(int slot, int x, int y)
{
    if (slot < 0 || size_t(slot) >= points.size())
        return false;
    active.set(size_t(slot));
    points[size_t(slot)] = TouchPoint{x, y};
    return true;
}

void Normal::ReadTriples(const std::vector<int>& ints, int reserve)
{
    const int n = ints.empty() ? 0 : ints[0];
    const int limit = int(ints.size()) - reserve;
    // ints[0] is the touch count and k walks the identifier of each triple. Example with reserve
    // 2: nine integers give a limit of 7, so the triples at k=1 and k=4 are read; keeping k below
    // size-2 keeps k+2 in range.
    for (int k = 1, j = 0; j < n && k < limit; k += 3, ++j)
        Touch(SlotOf(ints[size_t(k)]), ints[size_t(k) + 1], ints[size_t(k) + 2]);
}

bool Normal::Changed() const
{
    // The first line after all touches lift still redraws once, because previousActive is set;
    // repeated identical text never redraws.
    return (active.any() || previousActive.any()) && text != lastText;
}

void Normal::Remember()
{
    // Runs after every line, changed or not, so the next comparison is against this line.
    previousActive = active;
    previousPoints = points;
}

void Normal::PublishTouches()
{
    if (Changed()) {
        window->UpdateScene();
        window->SetLogText("<FONT COLOR=GREEN>" + HtmlEscaped(text) + "</FONT>");
        lastText = text;
    }
    Remember();
}

CoreNormal::CoreNormal(WindowImp* window) : Normal(window, kTouchPattern, 5)
{
    slotCount = 5;
}

void CoreNormal::OnUpdate()
{
    const std::vector<int> ints = Ints();
    active.reset();
    if (ints.size() >= 4)
        ReadTriples(ints, 2);
    PublishTouches();
}

CorePenState::CorePenState(WindowImp* window) : Normal(window, kPenPattern, 10)
{
    slotCount = 10;
}

void CorePenState::OnUpdate()
{
    const std::vector<int> ints = Ints();
    active.reset();
    const int n = ints.empty() ? 0 : ints[0];
    // A single touch with a pen or eraser identifier goes to slot 8 or 9; any other line is read
    // as finger triples.
    if (n == 1 && ints.size() >= 4 && (ints[1] == kPenId || ints[1] == kEraserId))
        Touch(kPenSlot + (ints[1] - kPenId), ints[2], ints[3]);
    else if (ints.size() >= 4)
        ReadTriples(ints, 2);
    PublishTouches();
}

CoreNormalFlag::CoreNormalFlag(WindowImp* window, FlagPens pens)
    : Normal(window, kFlagPattern, pens == FlagPens::Console ? 10 : 5),
      flagXLines(LinesOf(window, keys::kXElectrodes)), flagYLines(LinesOf(window, keys::kYElectrodes)),
      withPen(pens == FlagPens::Console)
{
    slotCount = withPen ? 10 : 5;
}

void CoreNormalFlag::OnFirst()
{
    // The first line leaves the first phase only if it matches the plain touch pattern. Otherwise
    // first stays set and the next line tries again. This search overwrites match.
    static const boost::regex touch(kTouchPattern);
    if (!boost::regex_search(text.c_str(), match, touch))
        return;
    ReadGeometry();
    State::OnFirst();
    window->ShowNormalFlagScene(this);
    // The first line counts as already published, so an identical next line is not a change.
    lastText = text;
}

void CoreNormalFlag::OnUpdate()
{
    flagsChanged = false;
    const std::vector<int> ints = Ints();
    // ints[0] is the touch count. Below, an ints[16] of 40 with a non-zero ints[17] gives a
    // pressure of 296.
    const int n = ints.empty() ? 0 : ints[0];
    // A short line has no pressure pair: no pressure.
    pressure = 0;
    // The low byte and the high bit of the pressure; a low byte out of its range is no pressure.
    if (withPen && ints.size() >= 18 && (ints[16] != 0 || ints[17] != 0) && ints[16] >= 0 && ints[16] <= 255)
        pressure = ints[16] + (ints[17] != 0 ? 256 : 0);
    active.reset();
    // Touches are read only from lines with at least nine integers; reserve 7 keeps k below
    // size-7.
    if (ints.size() >= 9 && n >= 1) {
        if (withPen && (ints[1] == kPenId || ints[1] == kEraserId))
            Touch(kPenSlot + (ints[1] - kPenId), ints[2], ints[3]);
        else
            ReadTriples(ints, 7);
    }
    if (Changed()) {
        window->UpdateScene();
        lastText = text;
    }
    Remember();

    // Empty when the optional status group took no part in the match.
    const std::string f = match.size() > 3 ? match[3].str() : std::string();
    if (!f.empty()) {
        // "03" gives 3 and then flags 0x18. Flags are refreshed on every line that carries the
        // field, but a redraw follows only when the field's text differs from the last one.
        flags = ReverseFlagBits(HexToInt(f));
        if (f != lastFlagText) {
            flagsChanged = true;
            window->UpdateScene();
            lastFlagText = f;
        }
    }
    // On every update the log shows the last published line in green above the current line in
    // blue.
    window->SetLogText("<FONT COLOR=GREEN>" + HtmlEscaped(lastText) + "</FONT>" + "<br />" +
                       "<FONT COLOR=BLUE>" + HtmlEscaped(text) + "</FONT>");
}

} // namespace morvel_gui
