/*
 * Default bodies: every virtual operation of the blank scene does nothing.
 */
#include "qtlib/Scene.h"

namespace morvel_gui_qtlib {

Scene::Scene(QGraphicsScene* scene) : scene(scene) {}

Scene::~Scene() = default;

void Scene::Init() {}
void Scene::Update() {}
void Scene::Clear() {}
void Scene::Reset() {}
void Scene::Layout(bool) {}

} // namespace morvel_gui_qtlib
