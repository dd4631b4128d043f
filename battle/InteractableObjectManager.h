#pragma once
// The weapon board between waves, a scene singleton of the battle scene: it starts the board
// for a battle, opens each placement phase's treasure (a row of offers and stars), rolls the
// offers, lays the unplaced ones out in a row under the grid, sells rerolls for stars (or a
// video), hands out extra slot pieces and begins the wave, turning unplaced offers into
// stars. It also runs the game-wide fast mode (battle speed 1.5 for 30 minutes of device
// time, kept across restarts under "FastModeTime").
//
// Stars are the battle hero's "Star" currency (GlobalVariables::Star); they are granted
// there directly and the HUD's star counter only animates. No star count goes negative and
// a refused reroll changes nothing. Restarting the board (BeginBattle) and the full reset
// (Release) first detach every placed weapon, so the battle inventory's weapon entries are
// always exactly the placed weapons.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/IBattleBoard.h"
#include "battle/InteractableObject.h"
#include "battle/ObjectPrepareContainer.h"
#include "battle/WeaponSlotLink.h"
#include "battle/cards/ICardBoard.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/DateTime.h"
#include "engine/data/Fields.h"
#include "engine/pool/ObjectPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/ui/UIElement.h"

namespace Sabrel {
class AdjustSizeWeaponLoad;
}
namespace Sabrel::UI {
class ButtonAnimation;
}
namespace Sabrel::UI::Battle {
class WeaponUI;
}

namespace Trovek {

class RollWeapon;
class SlotHandler;
class SlotManager;
class WeaponUIHandler;

// The HUD starts it through IBattleBoard; buff cards reach it through ICardBoard while it is
// enabled.
class InteractableObjectManager : public Singleton<InteractableObjectManager>, public IBattleBoard, public ICardBoard {
public:
    using WeaponUI = Sabrel::UI::Battle::WeaponUI;
    using InteractableObjectType = Sabrel::UI::Battle::InteractableObjectType;

    static constexpr float FastModeFactor = 1.5f;
    static constexpr double FastModeSeconds = 30 * 60;

    engine::Ref<Sabrel::UI::ButtonAnimation> _buttonBeginWave, _buttonReroll, _buttonOpenTreasure,
        _buttonGetSlotByReward;
    engine::Ref<engine::Button> _buttonFastMode;
    engine::Ref<engine::CanvasGroup> _weaponLoadHolder;
    engine::Ref<engine::CanvasGroup> _buttonHolder;
    engine::Ref<UIElement> _layoutSlotCanvasGroup;
    engine::Ref<engine::Text> _textReroll;
    engine::Ref<engine::Text> _textRerollAdsRemain;
    engine::Ref<engine::Text> _textCountDown;
    engine::Ref<SlotManager> _slotManager;
    engine::Ref<SlotHandler> _slotHandler;
    engine::Ref<WeaponUIHandler> _weaponUIHandler;
    engine::Ref<engine::Transform> _interactableObjectHolder;
    engine::Ref<engine::Transform> _originPosition;
    engine::Ref<engine::SceneObject> _iconAdsReroll;
    engine::Ref<Sabrel::AdjustSizeWeaponLoad> _adjustSizeWeaponLoad;
    engine::Ref<engine::ObjectTemplate> _weaponUIPrefab, _slotUIPrefab;
    engine::Ref<RollWeapon> _rollWeapon;
    engine::Ref<engine::SceneObject> layerFreeFastMode;

    // Run-time state.
    std::vector<engine::Ref<InteractableObject>> _listInteractableObject;
    std::map<std::string, std::vector<engine::Ref<WeaponUI>>, std::less<>> _weaponUIByType;
    ObjectPrepareContainer _objectPrepareContainer;
    std::vector<WeaponSlotLink> _weaponSlotLinks;
    int _countRerollWeaponByAds = 0;
    int _countRerollWeapon = 2;
    int _countFreeRerollWeapon = 0;
    int _countRerollLv2WeaponByAds = 0;
    int _countSlot2ByAds = 0;
    int _countRollSlotAds = 0;
    bool _canGetSlotAds = false;
    int _countSlotWeaponEpic = 0;
    std::vector<InteractableObjectType> queueAddMore;
    std::vector<int> queueWeaponLevel;
    engine::DateTime timeStartFastMode;
    bool startGame = false;
    // Reroll discount; a cost never goes below 0 whatever it holds.
    float Sale = 0;

    SlotManager* GetSlotManager() const;
    WeaponUIHandler* GetWeaponUIHandler() const;
    SlotHandler* GetSlotHandler() const;
    engine::Transform* OriginPosition() const { return _originPosition.get(); }
    // Read-only views of the board's run-time state.
    const std::vector<engine::Ref<InteractableObject>>& ListInteractableObject() const { return _listInteractableObject; }
    const std::map<std::string, std::vector<engine::Ref<WeaponUI>>, std::less<>>& WeaponUIByType() const { return _weaponUIByType; }
    const std::vector<WeaponSlotLink>& WeaponSlotLinks() const { return _weaponSlotLinks; }
    const engine::ObjectPool<engine::Ref<InteractableObject>>* PoolWeapon() const { return _poolWeapon.get(); }
    const engine::ObjectPool<engine::Ref<InteractableObject>>* PoolSlot() const { return _poolSlot.get(); }
    float OriginY() const;
    int CacheChapter() const;
    int CacheWave() const;

    void Init();
    void ActiveTreasureOnBeginBattle() override;
    void BeginBattle() override;
    // The grid gets its open cells, then the board starts.
    void InitBoard(int cells) override;

    // What buff cards ask of the board.
    void AddSale(float sale) override { Sale += sale; }
    void QueueAddMore(int interactableObjectType) override;
    void QueueWeaponLevel(int level) override { queueWeaponLevel.push_back(level); }
    int PlacedWeaponCount() const override { return static_cast<int>(PlacedWeapons().size()); }
    // A weapon at its top level, or an index off the board, is left as it is.
    void UpgradePlacedWeapon(int index) override;
    void OpenTreasure();
    void Reroll();
    // The cost of the next priced reroll, untruncated and never below 0.
    float RerollCost() const;
    void UpdateVisualButtonReroll();
    void UpdateVisualButtonRerollLv2() {}
    void GetSlotByReward();
    void BeginScenario();
    // Reopens the board after a wave's weapon chest: chapter index and the number of the
    // wave that ended minus one.
    virtual void AdjustWeapon(int chapter, int wave);
    void FastMode();
    // The fast mode's time left; zero when it is not running.
    engine::TimeSpan FastModeRemaining() const;
    void InstantiateInteractableObject(int chapter, int wave);
    void InstantiateImmediatelyIO(int chapter, int wave, InteractableObjectData data, int index);
    void RearrangeUnassignedWeapon();
    void ReleaseObjects();
    void Release();
    void RerollWeaponLevelTwo();
    void GenerateRandomWeaponsLv2(int chapter, int wave);
    void CreateNewWeaponLevelTwoByReward(int amount, int chapter, int wave);
    void SetActiveLayoutSlot(bool active);
    void SetActiveButtonHolder(bool active);
    void SetActiveWeaponLoadHolder(bool active);
    void ActiveWeaponLoad();
    void LoadWeaponBattle() {}

    // Pieces from the pools (made under the piece holder on first use).
    WeaponUI* TakeWeaponPiece();
    InteractableObject* TakeSlotPiece();
    // The weapons placed on the board, each once, in cell order.
    std::vector<WeaponUI*> PlacedWeapons() const;
    // The live pieces in state Pool, in list order.
    std::vector<InteractableObject*> Offers() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    static void describe(engine::FieldList<InteractableObjectManager>& f);

private:
    RollWeapon* rollWeapon() const;
    void grantStars(int stars);
    void startFastMode();
    void stopFastModeIfExpired();
    void detachAllPlaced();

    std::unique_ptr<engine::ObjectPool<engine::Ref<InteractableObject>>> _poolWeapon, _poolSlot;
};

}  // namespace Trovek
