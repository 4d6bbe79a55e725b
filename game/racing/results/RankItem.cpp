/*
 * Fills one row of the finishing list and slides it in, and holds the formula for the diamonds a
 * place pays.
 */
#include "game/racing/results/RankItem.h"

#include "engine/tween/Tween.h"
#include "game/core/ui/LookPalette.h"

namespace game {

int RankItem::DiamondsOf(int rank) {
    // The range check matters: the formula alone would give -1 for place 4 and 7 for place 0.
    return rank >= 1 && rank <= 3 ? 7 - 2 * rank : 0;
}

void RankItem::Display(int rank, const std::string& name, bool isplayer) {
    if (engine::Text* t = rankTxt.get()) t->setText("第" + std::to_string(rank) + "名");
    if (engine::Text* t = nameTxt.get()) t->setText(name);
    if (engine::Image* back = img.get()) back->setColor(isplayer ? look::kGold : look::kWhite);
    if (engine::GameObject* line = diamondObj.get()) line->SetActive(rank < 4);
    if (engine::Text* t = diamondTxt.get(); t && DiamondsOf(rank) > 0)
        t->setText("x" + std::to_string(DiamondsOf(rank)));
    engine::RectTransform* rect = recttrans.get();
    gameObject().SetActive(true);
    if (!rect) return;
    // A row shown again in mid-slide drops its old tween, so that two do not move it at once.
    engine::Tween::Kill(*rect);
    rect->setAnchoredX(kSlideFrom);
    engine::Tween::AnchorPosX(*rect, 0, kSlideSeconds).SetEase(engine::Ease::OutBack);
}

void RankItem::InDisplay() {
    gameObject().SetActive(false);
}

}  // namespace game
