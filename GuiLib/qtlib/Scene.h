#pragma once

#include "state/State.h"

#include <boost/shared_ptr.hpp>

class QGraphicsScene;

namespace morvel_gui_qtlib {

// A drawing scene: creates graphics items in the display view's graphics scene and moves,
// shows or hides them from the members of the state it is bound to. The plain Scene is the
// blank scene: it creates nothing and ignores every operation.
class Scene
{
public:
    explicit Scene(QGraphicsScene* scene);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Never deletes a graphics item: they belong to the graphics scene.
    virtual ~Scene();

    // Creates the items; called once, right after construction.
    virtual void Init();
    // Redraws from the state's current members.
    virtual void Update();
    // Hides or empties what was drawn.
    virtual void Clear();
    // Follows a new size of the view.
    virtual void Reset();
    // With create, makes the fixed items; otherwise moves them for the current size.
    virtual void Layout(bool create);

    QGraphicsScene* scene;
    bool visible = true;
};

// A scene that reads a state of type StateT. It shares the ownership of its state, so a
// state always outlives the scene that reads it. A state of another type binds nothing and
// the scene then draws nothing.
template <typename StateT> class StateScene : public Scene
{
protected:
    StateScene(QGraphicsScene* scene, morvel_gui::State* bound)
        : Scene(scene), state(dynamic_cast<StateT*>(bound)),
          keep_(bound ? bound->weak_from_this().lock() : boost::shared_ptr<morvel_gui::State>())
    {
    }

    StateT* state;

private:
    boost::shared_ptr<morvel_gui::State> keep_;
};

} // namespace morvel_gui_qtlib
