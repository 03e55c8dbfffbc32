#pragma once
// Where a scene's "option" lines go: the program's frame options, stored and read back under
// their setting names as the frame stores them. The scene library knows no frame; whoever owns
// one (kvtool, a test over the program's frame) installs these for it.
class CSceneOptions
{
public:
    virtual ~CSceneOptions() = default;
    // Writes every frame option to the current settings store.
    virtual void SaveOptions() = 0;
    // Reads every frame option back from the current settings store.
    virtual void LoadOptions() = 0;
};

namespace scene_options_detail {
inline CSceneOptions*& Installed()
{
    static CSceneOptions* s_pOptions = nullptr;
    return s_pOptions;
}
}

// The installed options, null while none are: a scene's option line is then refused. Kept in
// this header, so that a world over the frame installs them without linking the scene library.
inline CSceneOptions* FindSceneOptions() { return scene_options_detail::Installed(); }
// Installs pOptions (null removes them) and answers the ones installed before.
inline CSceneOptions* SetSceneOptions(CSceneOptions* pOptions)
{
    CSceneOptions* pPrevious = scene_options_detail::Installed();
    scene_options_detail::Installed() = pOptions;
    return pPrevious;
}

// Installs options for the object's life, then puts back the ones installed before.
class CScopedSceneOptions
{
public:
    explicit CScopedSceneOptions(CSceneOptions* pOptions) : m_pPrevious(SetSceneOptions(pOptions)) {}
    ~CScopedSceneOptions() { SetSceneOptions(m_pPrevious); }
    CScopedSceneOptions(const CScopedSceneOptions&) = delete;
    CScopedSceneOptions& operator=(const CScopedSceneOptions&) = delete;

private:
    CSceneOptions* m_pPrevious;
};
