/*
 * Loads road materials into every copy, while Instance keeps the first living one.
 */
#include "data/PrefabSupport.h"

void PrefabSupport::Awake() {
    if (!Instance) Instance = this;
    roadMaterials.clear();
    for (const char* path : kRoadMaterialPaths)
        roadMaterials.push_back(engine::render::Materials::Load(path));
}
