#pragma once

#include "state/RecordHeader.h"
#include "state/State.h"
#include "state/TextHelpers.h"

#include <boost/dynamic_bitset.hpp>

#include <string>
#include <vector>

namespace morvel_gui {

// A touch report: the number of touches, then identifier, x and y per touch. Keeps a table
// of touch slots and the table of the line before; the touch scenes read both.
class Normal : public State
{
public:
    Normal(WindowImp* window, const char* pattern, int slots);

    // Reads the panel geometry, blanks the view and shows the touch scene.
    void OnFirst() override;

    int xRes = 800;
    int yRes = 600;
    bool xReverse = false;
    bool yReverse = false;
    std::vector<TouchPoint> points;
    boost::dynamic_bitset<> active;
    std::vector<TouchPoint> previousPoints;
    boost::dynamic_bitset<> previousActive;
    std::string lastText;
    int slotCount = 0;
    int xLines;
    int yLines;

protected:
    // Resolution and mirroring from the store; writes the resolution back.
    void ReadGeometry();
    // The integers of the matched text.
    std::vector<int> Ints();
    // Fills the slots from the triples while k < ints.size() - reserve. A slot outside the
    // table (identifier mod 8 beyond it) is ignored.
    void ReadTriples(const std::vector<int>& ints, int reserve);
    // Puts one touch into its slot; false when the slot lies outside the table.
    bool Touch(int slot, int x, int y);
    // Something is or was touched and the text is new.
    bool Changed() const;
    void Remember();
    // Redraws and logs the line when the touches changed, then remembers them.
    void PublishTouches();
};

class CoreNormal : public Normal
{
public:
    explicit CoreNormal(WindowImp* window);
    void OnUpdate() override;
    const char* ClassName() const override { return "CoreNormal"; }
};

// Which build of the flag state: the console's knows the pen (slots 8 and 9, identifiers
// 254 and 255) and its pressure; the replay viewer's keeps five finger slots only.
enum class FlagPens { Console, FingersOnly };

// The newer form: pen slots 8 and 9, five status flags and the pen pressure.
class CoreNormalFlag : public Normal
{
public:
    explicit CoreNormalFlag(WindowImp* window, FlagPens pens = FlagPens::Console);
    void OnFirst() override;
    void OnUpdate() override;
    const char* ClassName() const override { return record_header::kCoreNormalFlag; }

    int flags = 0;
    bool flagsChanged = false;
    std::string lastFlagText;
    int flagXLines;
    int flagYLines;
    int pressure = 0;
    // False in the five-slot build: no pen slots, no pressure, no pen legend.
    const bool withPen;
};

// The pen form: one touch with identifier 254 or 255 goes to the pen slots 8 and 9.
class CorePenState : public Normal
{
public:
    explicit CorePenState(WindowImp* window);
    void OnUpdate() override;
    const char* ClassName() const override { return "CorePenState"; }
};

// The five status bits of a flag field, in reverse order: 0x10 gives 0x01 ... 0x01 gives 0x10.
int ReverseFlagBits(int value);

} // namespace morvel_gui
