// The device file browser's openers and rows.
#include "data/GSetting.h"
#include "data/ObjectPool.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/gui/RectTransform.h"
#include "ui/FileSelector.h"
#include "ui/UISupport.h"

namespace {

// Opens the file browser after a pause and builds the rows it lists. The opener is a coroutine
// that waits, then starts whichever FileSelector exists at that moment, or logs that there is
// none. A row takes another path: its template is registered, loaded and spawned through the
// object pool, then placed, sized, filled from the item and added to GSetting::AllFileObject.
engine::Routine OpenFileSelector(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    if (FileSelector::Instance)
        FileSelector::Instance->Init();
    else
        engine::Log("No file browser in this scene");
}

}  // namespace

void UISupport::PrepareShowFileSelector(float waitTime) {
    StartCoroutine(OpenFileSelector(waitTime));
}

void UISupport::CreateFileObjectItem(const FileObjectItem& itemInfor, engine::Transform& parent,
                                     engine::Vector3 pos, const std::string& name) {
    // The template has to be registered before LoadPrefab can find it by its path.
    FileObject::RegisterPrefab();
    engine::GameObject* prefab = engine::Resources::LoadPrefab(FileObject::kPrefabPath);
    engine::GameObject* row = prefab ? ObjectPool::Spawn(prefab, &parent) : nullptr;
    auto* file = row ? row->GetComponent<FileObject>() : nullptr;
    if (!file) {
        engine::Log("No file browser row template");
        return;
    }
    // A pooled row can come back with the name, place and scale of its last use, so all three are
    // set again.
    row->SetName(name);
    row->transform().SetLocalPosition(pos);
    row->transform().SetLocalScale({1, 1, 1});
    // Only the width is set: a screen width of 1080 gives a row of 1030.
    if (auto* rect = dynamic_cast<engine::gui::RectTransform*>(&row->transform()))
        rect->SetSizeWithCurrentAnchors(engine::gui::RectTransform::Axis::Horizontal,
                                        GSetting::ScreenWidth - 50);
    file->Init(itemInfor);
    GSetting::AllFileObject.push_back(file);
}
