/*
 * Shows the card table and keeps it in step with the table model. A tap, a drop, an undo or an
 * automatic move runs on the model first, and the TableChange it returns goes to Apply, which
 * refills the scene piles from the model and starts the matching flips, flights and sounds. Awake
 * finds the anchors, Init scales them and builds piles and cards, and RefreshHandType puts the
 * piles on the anchors of the chosen hand. The wand takes its own path: the model changes only
 * when its rocket has arrived, and its landing makes the host calls itself.
 */
#include "game/Board.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/ui/CanvasGroup.h"
#include "game/AnimationMagicWand.h"
#include "game/DataUser.h"
#include "game/Slots.h"
#include "game/UICard.h"
#include "game/UIHintBox.h"
#include "sound/Speaker.h"

namespace game {

using engine::Vec3;

// The widget names carry an index, such as RightWin0, so each vector's order is the pile order
// that Init and RefreshHandType index by. The lists are cleared first so that a second run would
// not double them.
void Board::Awake() {
    mBoardParent = GetWidget<engine::Node>("Cards");
    mRightDeckSlot = GetWidget<engine::Node>("RightDeck");
    mRightDrawSlot = GetWidget<engine::Node>("RightDraw");
    mLeftDeckSlot = GetWidget<engine::Node>("LeftDeck");
    mLeftDrawSlot = GetWidget<engine::Node>("LeftDraw");
    mRightHandWinSlot.clear();
    mLeftHandWinSlot.clear();
    mAllPlaySlots.clear();
    for (int i = 0; i < WIN_SLOT_COUNT; ++i) {
        mRightHandWinSlot.push_back(GetWidget<engine::Node>("RightWin" + std::to_string(i)));
        mLeftHandWinSlot.push_back(GetWidget<engine::Node>("LeftWin" + std::to_string(i)));
    }
    for (int i = 0; i < PLAY_SLOT_COUNT; ++i)
        mAllPlaySlots.push_back(GetWidget<engine::Node>("Play" + std::to_string(i)));
    mRightWinMarkers = GetWidget<engine::Node>("RightWinMarkers");
    mLeftWinMarkers = GetWidget<engine::Node>("LeftWinMarkers");
}

// Scales an anchor in place: x by mScreenRate, y and the scale by mScreenRateMax. It multiplies
// the current values, so each anchor must pass through here once; a second pass would scale it
// again.
void Board::DealWidthScreen(engine::Node* anchor) {
    const app::ScreenFactors& screen = mScreen;
    Vec3 p = anchor->LocalPosition();
    anchor->SetLocalPosition({p.x * screen.mScreenRate, p.y * screen.mScreenRateMax, p.z});
    const Vec3 s = anchor->LocalScale();
    anchor->SetLocalScale(
        Vec3{s.x * screen.mScreenRateMax, s.y * screen.mScreenRateMax, s.z * screen.mScreenRateMax});
}

// Takes the largest distance from x = 0 over the anchors of both hands, then adds half a scaled
// card. A column at -450 and a card 150 wide at scale 0.8 give 450 + 60 = 510. Before Init has
// made the cards, only the column distance comes back.
float Board::OuterHalfWidth() const {
    float column = 0;
    auto widest = [&column](const std::vector<engine::Node*>& anchors) {
        for (const engine::Node* n : anchors) column = std::max(column, std::abs(n->LocalPosition().x));
    };
    widest(mAllPlaySlots);
    widest(mRightHandWinSlot);
    widest(mLeftHandWinSlot);
    widest({mRightDeckSlot, mRightDrawSlot, mLeftDeckSlot, mLeftDrawSlot});
    if (mAllCardList.empty()) return column;
    const engine::Node* card = mAllCardList.front()->GetNode();
    return column + card->RectSize().x * card->LocalScale().x * 0.5f;
}

UICard* Board::MakeCard(engine::Node* parent) const {
    return UICard::Create(parent, mScreen);
}

// Needs the anchors from Awake. The piles are created in id order, because GetSlotByUC turns an id
// into a list index by subtraction.
void Board::Init(const app::ScreenFactors& screen) {
    mScreen = screen;
    mTable.SetHoldFlights(true);
    for (engine::Node* n : {mRightDeckSlot, mRightDrawSlot, mLeftDeckSlot, mLeftDrawSlot}) DealWidthScreen(n);
    for (engine::Node* n : mRightHandWinSlot) DealWidthScreen(n);
    for (engine::Node* n : mLeftHandWinSlot) DealWidthScreen(n);
    for (engine::Node* n : mAllPlaySlots) DealWidthScreen(n);
    for (engine::Node* markers : {mRightWinMarkers, mLeftWinMarkers}) {
        // The marker parents are optional: with a null parent the loop ends before its first step.
        for (int i = 0; markers && i < markers->ChildCount(); ++i) DealWidthScreen(markers->Child(i));
    }

    engine::Node* piles = GetNode();
    mDeckSlot = UISlot::Create<SlotDeck>(piles, "SlotDeck");
    mDeckSlot->SetBoard(this);
    mDeckSlot->Init(DECK_SLOT_ID, CardAnchor::DECK_SLOT_TYPE);
    mDrawSlot = UISlot::Create<SlotDraw>(piles, "SlotDraw");
    mDrawSlot->SetBoard(this);
    mDrawSlot->Init(DRAW_SLOT_ID, CardAnchor::DRAW_SLOT_TYPE);
    mAllWinSlotList.clear();
    for (int id = FIRST_WIN_SLOT_ID; id < FIRST_WIN_SLOT_ID + WIN_SLOT_COUNT; ++id) {
        SlotWin* win = UISlot::Create<SlotWin>(piles, "SlotWin");
        win->SetBoard(this);
        win->Init(id, CardAnchor::WIN_SLOT_TYPE);
        win->CreatWinParticle();
        mAllWinSlotList.push_back(win);
    }
    mAllPlaySlotList.clear();
    for (int k = 0; k < PLAY_SLOT_COUNT; ++k) {
        SlotPlay* play = UISlot::Create<SlotPlay>(piles, "SlotPlay");
        play->SetBoard(this);
        play->Init(k + FIRST_PLAY_SLOT_ID, CardAnchor::PLAY_SLOT_TYPE);
        // Play piles are the same for both hands, so they get their anchor here. The deck, draw
        // and foundation piles wait for RefreshHandType.
        play->SetParent(mAllPlaySlots[k]);
        mAllPlaySlotList.push_back(play);
    }
    // The cards draw above every pile marker, and the foundations (their effects) above the cards.
    mBoardParent->SetAsLastSibling();
    for (engine::Node* n : mRightHandWinSlot) n->SetAsLastSibling();
    for (engine::Node* n : mLeftHandWinSlot) n->SetAsLastSibling();
    mAllCardList.clear();
    for (int suit = 1; suit <= 4; ++suit) {
        for (int rank = 1; rank <= RANK_COUNT; ++rank) {
            UICard* card = MakeCard(mBoardParent);
            // A card that could not be created leaves its mCardById entry null, and CardsOf then
            // leaves it out.
            if (!card) continue;
            card->SetData(Card::IdOf(suit, rank), suit, rank);
            mCardById[card->mId] = card;
            mAllCardList.push_back(card);
        }
    }
}

// Puts the deck, draw and foundation piles on the chosen hand's anchors, refreshes them there and
// shows only that side. Without a host the right hand is used. Init must have run, since the piles
// are used unchecked.
void Board::RefreshHandType() {
    const bool left = mHost && mHost->IsHandLeft();
    const auto& wins = left ? mLeftHandWinSlot : mRightHandWinSlot;
    for (int k = 0; k < WIN_SLOT_COUNT && k < static_cast<int>(mAllWinSlotList.size()); ++k) {
        mAllWinSlotList[k]->SetParent(wins[k]);
    }
    mDeckSlot->SetParent(left ? mLeftDeckSlot : mRightDeckSlot);
    mDrawSlot->SetParent(left ? mLeftDrawSlot : mRightDrawSlot);
    mDrawSlot->SetRefresh();
    mDrawSlot->SetRefreshPos();
    mDeckSlot->SetRefresh();
    for (SlotWin* win : mAllWinSlotList) win->SetRefresh();
    for (int k = 0; k < WIN_SLOT_COUNT; ++k) {
        mLeftHandWinSlot[k]->SetActive(left);
        mRightHandWinSlot[k]->SetActive(!left);
    }
    if (mLeftWinMarkers) mLeftWinMarkers->SetActive(left);
    if (mRightWinMarkers) mRightWinMarkers->SetActive(!left);
    mLeftDeckSlot->SetActive(left);
    mLeftDrawSlot->SetActive(left);
    mRightDeckSlot->SetActive(!left);
    mRightDrawSlot->SetActive(!left);
}

void Board::SetCardFrontSkin() {
    for (UICard* card : mAllCardList) card->SetSkinFront();
}

void Board::SetCardBackSkin() {
    for (UICard* card : mAllCardList) card->SetSkinBack();
}

// The two lists are filled in id order, so an id minus the first id of its kind is the index. An
// id outside the known ranges gives null; a foundation or play id throws from at() until Init has
// filled the lists.
UISlot* Board::GetSlotByUC(int id) const {
    if (id == DECK_SLOT_ID) return mDeckSlot;
    if (id == DRAW_SLOT_ID) return mDrawSlot;
    if (id >= FIRST_WIN_SLOT_ID && id < FIRST_PLAY_SLOT_ID) return mAllWinSlotList.at(id - FIRST_WIN_SLOT_ID);
    if (id >= FIRST_PLAY_SLOT_ID && id < SLOT_COUNT) return mAllPlaySlotList.at(id - FIRST_PLAY_SLOT_ID);
    return nullptr;
}

// Keeps the order given but skips ids that have no card on screen, so the result can be shorter
// than the input.
std::vector<UICard*> Board::CardsOf(const std::vector<Card>& cards) const {
    std::vector<UICard*> out;
    for (const Card& c : cards) {
        if (UICard* card = CardById(c.mId)) out.push_back(card);
    }
    return out;
}

// Clears and refills each scene pile in the model's order. Afterwards a card has the same index in
// both piles, provided that every card was created; StartLastGame reads both with one index.
// Starting flights is left to the caller.
void Board::SyncFromModel() {
    for (int id = 0; id < SLOT_COUNT; ++id) {
        UISlot* slot = GetSlotByUC(id);
        slot->mCardList.clear();
        for (UICard* card : CardsOf(mTable.GetSlotByUC(id).mCardList)) slot->AddCard(card);
    }
}

bool Board::IsBusy() const {
    return mFlights.IsBusy() || mEndOfDeal.IsRunning();
}

void Board::StopEndOfDeal() {
    if (mEndOfDeal.IsRunning()) mEndOfDeal.Stop();
    mEndOfDeal = {};
}

// Walks all the slots, so it needs the piles that Init builds.
void Board::DestroyBoard() {
    // The old table's landings end with it: its cards' moves stop and the barrier forgets them.
    for (UICard* card : mAllCardList) card->Reset();
    mFlights.Clear();
    mTable.DestroyBoard();
    for (int id = 0; id < SLOT_COUNT; ++id) GetSlotByUC(id)->DestoryData();
    StopEndOfDeal();
}

// The model holds the finished deal from the start. On screen the cards begin stacked face down on
// the stock and reach their places by delayed moves, while the host's counters are already
// refreshed at the end of this call.
void Board::StartNewGame(const std::vector<int>& cardidlist, bool draw3) {
    DataUser::Instance().SaveCurrentCardList(cardidlist);
    mTable.StartNewGame(cardidlist, draw3);
    mTable.SetHoldFlights(true);
    SyncFromModel();
    const Vec3 deck = mDeckSlot->GetPosition();
    for (UICard* card : mAllCardList) {
        card->SetPosition(deck);
        card->SetCardActive(true);
        card->Flip(false, false, 0.1, 0);
        card->SetBeginCardScale();
    }
    // Row by row: the counter steps up per card and back one per row, so the last card of a row
    // and the first of the next start together.
    int a = 0;
    // Pile k gets a card in rows 0 to k, so r is also the card's index in its pile. With seven
    // play piles, row 0 uses steps 0 to 6, row 1 uses 6 to 11, and the last card starts at step
    // 21.
    for (int r = 0; r < PLAY_SLOT_COUNT; ++r) {
        for (int k = r; k < PLAY_SLOT_COUNT; ++k) {
            SlotPlay* pile = mAllPlaySlotList[k];
            if (static_cast<int>(pile->mCardList.size()) <= r) continue;
            UICard* card = pile->mCardList[r];
            const Vec3 p = pile->GetPosition();
            card->Move({p.x, p.y - pile->unflipCardSpace * static_cast<float>(r), 0}, DEAL_FLY_TIME,
                       DEAL_STEP * a, {}, [card] { card->SetToLast(); });
            ++a;
        }
        --a;
    }
    // The moment the last card lands, when the top cards turn over. With a = 21 that is 0.05 * 21
    // + 0.2 = 1.25 seconds. An empty deal only steps the counter down, so it is held at 0 to keep
    // the delay from going negative.
    const double t = DEAL_STEP * std::max(a, 0) + DEAL_FLY_TIME;
    for (SlotPlay* pile : mAllPlaySlotList) {
        if (UICard* top = pile->GetPeekCard()) top->Flip(true, true, FLIP_HALF, t);
        pile->RecordOpenCard();
    }
    // A timer left from an earlier deal would lift the mask in the middle of this one.
    StopEndOfDeal();
    // The board and the wait are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while captures would die with this temporary lambda before the
    // wait is over.
    mEndOfDeal = StartRoutine([](Board* self, double wait) -> engine::Routine {
        co_await engine::Wait::Seconds(wait);
        if (self->mHost) self->mHost->SetMaskState(false);
    }(this, t + 0.1));
    mDeckSlot->SetRefresh();
    if (mHost) {
        mHost->RefreshCounters();
        mHost->SetUndoBtnCanClick(false);
        mHost->CheckForAutoPlay();
    }
}

// When the model turns the state down, this returns false before any card is touched. Otherwise
// the stock, waste and foundations are laid out without animated flips, and the play piles' cards
// all fly from the stock together.
bool Board::StartLastGame(const GamePlayingState& state) {
    if (!mTable.StartLastGame(state)) return false;
    mTable.SetHoldFlights(true);
    SyncFromModel();
    const Vec3 deck = mDeckSlot->GetPosition();
    for (UICard* card : mAllCardList) {
        card->SetPosition(deck);
        card->SetCardActive(true);
    }
    for (UICard* card : mDeckSlot->mCardList) card->Flip(false, false, 0, 0);
    mDeckSlot->SetRefresh();
    for (UICard* card : mDrawSlot->mCardList) card->Flip(true, false, 0, 0);
    mDrawSlot->SetRefresh();
    mDrawSlot->SetRefreshPos();
    for (SlotPlay* pile : mAllPlaySlotList) {
        const SlotData& data = pile->Data();
        // The places, the scene pile and the model's pile are read with the same index below,
        // which holds because SyncFromModel has just run.
        std::vector<Vec3> places = pile->CardPlaces();
        for (size_t i = 0; i < pile->mCardList.size(); ++i) {
            UICard* card = pile->mCardList[i];
            card->SetToLast();
            card->Move(places[i], RESUME_FLY_TIME, 0);
            if (data.mCardList[i].mFlip) {
                // The flip is delayed by the flight time, so a face-up card turns over as it
                // lands.
                card->Flip(true, true, FLIP_HALF, RESUME_FLY_TIME);
            } else {
                card->Flip(false, false, 0, 0);
            }
        }
        pile->RecordOpenCard();
    }
    for (SlotWin* win : mAllWinSlotList) {
        for (UICard* card : win->mCardList) card->Flip(true, false, 0, 0);
        win->SetRefresh();
    }
    if (mHost) {
        mHost->RefreshCounters();
        mHost->SetUndoBtnCanClick(false);
        mHost->CheckForAutoPlay();
    }
    return true;
}

// --- actions ---

void Board::TapCard(int slotId, int index) {
    Apply(mTable.TapCard(slotId, index));
}

void Board::TapStock() {
    Apply(mTable.TapStock());
}

void Board::ResetDeckCard() {
    Apply(mTable.ResetDeckCard());
}

// When the model refuses the drag, nothing changes on screen. Otherwise the held cards are kept in
// the source pile's mMoveControl, where Drag and EndDrag look for them until the drop is applied.
void Board::BeginDrag(int slotId, int index) {
    if (!mTable.BeginDrag(slotId, index)) return;
    UISlot* source = GetSlotByUC(slotId);
    std::vector<UICard*> hand = CardsOf(mTable.GetDragCards());
    SyncFromModel();
    source->mMoveControl->SetCardList(hand);
    for (UICard* card : hand) card->SetCardActive(true);
    // A foundation shows the card below at once.
    if (source->mType == CardAnchor::WIN_SLOT_TYPE) source->SetLastCardShow();
}

void Board::Drag(engine::Vec2 delta) {
    if (!mTable.IsDragging()) return;
    UISlot* source = GetSlotByUC(mTable.GetDragSlot());
    // The pile can be in another state while the model still reports a drag; the finger's movement
    // is then ignored.
    if (mTable.GetSlotState(source->mId) != SlotState::Drag) return;
    source->mMoveControl->NormalMove(delta);
}

// The result is indexed by slot id. It is built anew for each drop because the piles change
// anchors with the chosen hand.
DropTargets Board::MakeDropTargets() const {
    DropTargets targets{};
    for (int id = 0; id < SLOT_COUNT; ++id) {
        UISlot* slot = GetSlotByUC(id);
        targets[id] = DropTarget(slot->Data(), slot->GetTablePosition(),
                                 SlotSpacing::ForScreenRateMax(mScreen.mScreenRateMax));
    }
    return targets;
}

void Board::EndDrag() {
    if (!mTable.IsDragging()) return;
    UISlot* source = GetSlotByUC(mTable.GetDragSlot());
    if (source->mMoveControl->cardList.empty()) return;
    // The drop is judged by where the first held card is, not by where the finger is.
    const Vec3 p = source->mMoveControl->cardList.front()->GetPosition();
    Apply(mTable.EndDrag({p.x, p.y}, MakeDropTargets()));
}

void Board::Undo() {
    Apply(mTable.Undo());
}

void Board::AutoPlayOneMove() {
    Apply(mTable.AutoPlayOneMove());
}

void Board::FlipFromChange(const TableChange& change, bool animate) {
    for (const CardFlip& flip : change.mFlips) {
        if (UICard* card = CardById(flip.mCardId)) card->Flip(flip.mFaceUp, animate, FLIP_HALF, 0);
    }
}

// Brings the screen in line with a change the model has already made. None and Error return early,
// so the host's counters, undo button and win check are left alone; an error only shakes the cards
// it names.
void Board::Apply(const TableChange& change) {
    switch (change.mKind) {
        case ChangeKind::None:
            return;
        case ChangeKind::Error:
            UICard::PlayShake(CardsOf(change.mCards));
            return;
        case ChangeKind::Draw:
            ApplyDraw(change);
            break;
        case ChangeKind::Refill:
            ApplyRefill(change);
            break;
        case ChangeKind::CardMove:
            ApplyCardMove(change, false);
            break;
        case ChangeKind::Drop:
            ApplyDrop(change);
            break;
        case ChangeKind::DropBack:
            ApplyDropBack(change);
            break;
        case ChangeKind::Undo:
            ApplyUndo(change);
            break;
        // MagicWandCard handles this kind in its own landing, so only the shared follow-up would
        // run from here.
        case ChangeKind::MagicWand:
            break;
    }
    AfterChange(change);
}

// Runs while cards may still be flying. That works because the counters, the undo state and the
// win are read from the model and the change, not from the cards on screen.
void Board::AfterChange(const TableChange& change) {
    if (!mHost) return;
    mHost->RefreshCounters();
    mHost->SetUndoBtnCanClick(mTable.GetMoveHistory().CanUndo());
    mHost->CheckForAutoPlay();
    if (change.mWon) mHost->CheckAndShowWin();
}

// The piles are refilled before the cards fly, so the scene already has the new order when
// Draw1Card or Draw3Card runs. In one-card mode an empty list does nothing.
void Board::ApplyDraw(const TableChange& change) {
    SyncFromModel();
    std::vector<UICard*> cards = CardsOf(change.mCards);
    if (mTable.isDraw3Card) {
        mDeckSlot->Draw3Card(cards);
    } else if (!cards.empty()) {
        mDeckSlot->Draw1Card(cards.front());
    }
}

void Board::ApplyRefill(const TableChange& change) {
    sound::Speaker::Instance().PlayCardRoot();
    SyncFromModel();
    std::vector<UICard*> cards = CardsOf(change.mCards);
    for (UICard* card : cards) card->Flip(false, false, 0, 0);
    // The visible four were the waste's top: now the stock's bottom.
    mDeckSlot->AddDeckCard(cards);
}

// The cards are raised in list order, so the last of a run ends up on top. The destination starts
// the flight before the change's flips are played and the source does its own follow-up.
void Board::ApplyCardMove(const TableChange& change, bool isundo) {
    SyncFromModel();
    std::vector<UICard*> cards = CardsOf(change.mCards);
    for (UICard* card : cards) {
        card->SetCardActive(true);
        card->SetToLast();
    }
    UISlot* to = GetSlotByUC(change.mTo);
    UISlot* from = GetSlotByUC(change.mFrom);
    to->MoveCard(cards, isundo);
    FlipFromChange(change, true);
    from->OnCardMoved();
}

void Board::ApplyDrop(const TableChange& change) {
    SyncFromModel();
    UISlot* to = GetSlotByUC(change.mTo);
    UISlot* from = GetSlotByUC(change.mFrom);
    // The player has already carried the cards here, so no flight is started: the mover lets go of
    // them and the destination's SetRefresh lays them out.
    from->mMoveControl->cardList.clear();
    if (to->mType == CardAnchor::WIN_SLOT_TYPE) {
        if (!change.mCards.empty()) to->PlayParticle(change.mCards.front().mSuit);
        sound::Speaker::Instance().PlayCardBacksite();
    } else {
        sound::Speaker::Instance().PlayCardPlaced();
    }
    to->SetRefresh();
    FlipFromChange(change, true);
    from->OnCardMoved();
    // BeginDrag made a foundation show the card below the dragged one, so it is laid out again
    // once that card is gone.
    if (from->mType == CardAnchor::WIN_SLOT_TYPE) from->SetRefresh();
}

void Board::ApplyDropBack(const TableChange& change) {
    SyncFromModel();
    UISlot* source = GetSlotByUC(change.mFrom);
    std::vector<Vec3> places = source->CardPlaces();
    // The returning cards are the pile's last ones, so their places are the last n. In a pile of 7
    // with 3 held, these are places 4 to 6. The smaller of the two sizes keeps the iterator from
    // stepping before the first place.
    const size_t n = std::min(change.mCards.size(), places.size());
    std::vector<Vec3> positions(places.end() - static_cast<long>(n), places.end());
    // Taken by value, so the landing can compare it with whatever the mover holds by then.
    const std::vector<UICard*> hand = source->mMoveControl->cardList;
    engine::Callback<> land = mFlights.Start({source->mId}, hand, [this, source, hand] {
        // The mover may carry a newer flight by now.
        if (source->mMoveControl->cardList == hand) source->mMoveControl->cardList.clear();
        source->SetRefresh();
        if (source->mType == CardAnchor::DRAW_SLOT_TYPE) mDrawSlot->SetRefreshPos();
    });
    // When ReverseMove returns false, the landing is run here instead, so the pile is still
    // refreshed and the flight does not stay open.
    if (!source->mMoveControl->ReverseMove(positions, BACK_FLY_TIME, land)) land();
}

// change.mMove is the move being taken back and must be set. Cards travel from its `to` pile to
// its `from` pile. The two moves between stock and waste have branches of their own, and other
// moves share the last part.
void Board::ApplyUndo(const TableChange& change) {
    const Move& move = *change.mMove;
    if (move.from == DECK_SLOT_ID && move.to == DRAW_SLOT_ID) {
        SyncFromModel();
        mDrawSlot->UndoOnCardMoved();
        std::vector<UICard*> cards = CardsOf(change.mCards);
        FlipFromChange(change, false);
        const Vec3 deck = mDeckSlot->GetPosition();
        engine::Callback<> land = mFlights.Start({DECK_SLOT_ID}, cards, [this] { mDeckSlot->SetRefresh(); });
        // With no cards there is no move to carry the landing, so it is run directly.
        if (cards.empty()) land();
        for (size_t i = 0; i < cards.size(); ++i) {
            UICard* card = cards[i];
            card->SetToLast();
            card->SetCardActive(true);
            // The moves start together and last equally long, so only the last one carries the
            // landing, and it runs once. With three cards that is i = 2.
            card->Move(deck, DECK_FLY_TIME, 0, i + 1 == cards.size() ? land : engine::Callback<>{});
        }
        return;
    }
    // Taking back a refill: the waste gets its cards again without a flight, so both piles are
    // refreshed at once.
    if (move.from == DRAW_SLOT_ID && move.to == DECK_SLOT_ID) {
        SyncFromModel();
        FlipFromChange(change, false);
        for (UICard* card : mDrawSlot->mCardList) card->SetCardActive(true);
        mDeckSlot->SetRefresh();
        mDrawSlot->SetRefresh();
        mDrawSlot->SetRefreshPos();
        return;
    }
    SyncFromModel();
    // Named for the original move: here `destination` loses the cards and `source` gets them back.
    UISlot* destination = GetSlotByUC(move.to);
    UISlot* source = GetSlotByUC(move.from);
    destination->SetRefresh();
    destination->RecordOpenCard();
    FlipFromChange(change, true);
    std::vector<UICard*> cards = CardsOf(change.mCards);
    for (UICard* card : cards) card->SetCardActive(true);
    source->MoveCard(cards, true);
    if (mTable.isDraw3Card && source->mType == CardAnchor::DRAW_SLOT_TYPE && mHost) mHost->CheckForAutoPlay();
}

// --- hint ---

void Board::ShowHintMove(const std::vector<UICard*>& cards, const std::vector<Vec3>& targets,
                         float boxHeight) {
    // Each card needs its own target. Each way out of a hint, here and below, must call
    // SetCanHint(true), or the player could not ask for another one.
    if (cards.empty() || targets.size() != cards.size()) {
        if (mHost) mHost->SetCanHint(true);
        return;
    }
    // Copies do the flying, so the real cards and the model stay as they are.
    std::vector<UICard*> copies;
    for (UICard* original : cards) {
        UICard* copy = MakeCard(mBoardParent);
        if (!copy) continue;
        copy->SetData(original->mId, original->mSuit, original->mRank);
        copy->GetNode()->SetName("HintCard");
        copy->Flip(true, false, 0, 0);
        copy->SetPosition(original->GetPosition());
        copy->SetCardActive(true);
        // A finger going for the card itself must not catch its ghost.
        copy->GetNode()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
        copies.push_back(copy);
    }
    // A run is shown whole or not at all: if one copy is missing, the others are deleted.
    if (copies.size() != cards.size()) {
        for (UICard* copy : copies) copy->Delete(0);
        if (mHost) mHost->SetCanHint(true);
        return;
    }
    // The box hangs under the first copy and so travels with it.
    UIHintBox* box = UIHintBox::Create(copies.front()->GetNode(), boxHeight);
    for (size_t i = 0; i < copies.size(); ++i) {
        UICard* copy = copies[i];
        const bool last = i + 1 == copies.size();
        copy->Move(targets[i], HINT_FLY_TIME, 0, [this, copy, box, last] {
            // The first copy may be deleted before the last copy's callback runs, and the box
            // hangs under it. The node is therefore held through a Ref and tested again before it
            // is destroyed.
            engine::Ref<engine::Node> boxNode = box ? box->GetNode() : nullptr;
            copy->Delete(HINT_LINGER, [this, boxNode, last] {
                if (!last) return;
                if (boxNode) boxNode->Destroy();
                if (mHost) mHost->SetCanHint(true);
            });
        });
    }
}

void Board::Hint() {
    const HintResult hint = mTable.Hint();
    auto positions = [](const std::vector<Vec3>& v) { return v; };
    switch (hint.mKind) {
        case HintKind::PlayToWin:
            // There is one target here, and ShowHintMove wants one for each card, so this hint
            // must name a single card.
            ShowHintMove(CardsOf(hint.mCards), {GetSlotByUC(hint.mTo)->GetPosition()}, HINT_BOX_HEIGHT);
            return;
        case HintKind::RunToPlay: {
            const int n = static_cast<int>(hint.mCards.size());
            const float rateMax = mScreen.mScreenRateMax;
            // A run of n cards shows n - 1 steps plus one full card. The steps are divided by the
            // screen rate and the card scale because the box sits inside a scaled card. If n is 3,
            // the step 40, the rate 1 and the card scale 0.8, the height is 80 / 0.8 + 168 = 268.
            const float height = mAllPlaySlotList.front()->flipCardSpace * static_cast<float>(n - 1) /
                                     rateMax / UICard::CARD_SCALE +
                                 HINT_BOX_HEIGHT;
            ShowHintMove(CardsOf(hint.mCards), positions(GetSlotByUC(hint.mTo)->GetEmptyPosition(n)), height);
            return;
        }
        case HintKind::DrawToSlot:
            ShowHintMove(CardsOf(hint.mCards), GetSlotByUC(hint.mTo)->GetEmptyPosition(1), HINT_BOX_HEIGHT);
            return;
        case HintKind::Deck:
        case HintKind::None: {
            // No card flies in these two cases: the box marks the stock, also when the model found
            // no move.
            engine::Node* anchor =
                mDeckSlot->mParentTransform ? mDeckSlot->mParentTransform : mDeckSlot->GetNode();
            // The anchor's card-sized marker, so the box sits on the stock's card.
            if (engine::Node* marker = anchor->Find("Marker")) anchor = marker;
            UIHintBox* box = UIHintBox::Create(anchor, HINT_BOX_HEIGHT);
            if (!box) {
                if (mHost) mHost->SetCanHint(true);
                return;
            }
            // Placed on the anchor, drawn above the stock's cards (the anchor draws below them).
            engine::Node* node = box->GetNode();
            // The box moves to a parent with another scale, and the ratio of the two world scales
            // makes up for it. An anchor at 0.9 and a card parent at 0.6 give 1.5, so the box
            // looks as large as it would on the anchor.
            const float scale =
                anchor->LocalToWorld().AxisScale().x / mBoardParent->LocalToWorld().AxisScale().x;
            node->SetParent(mBoardParent, true);
            node->SetLocalScale(scale);
            box->Delete(HINT_DECK_TIME, [this] {
                if (mHost) mHost->SetCanHint(true);
            });
            return;
        }
    }
}

// --- wand ---

void Board::MagicWandCard(engine::Callback<> failcallback, engine::Callback<> done) {
    // This only picks a card to aim at. The model is asked to make the move later, in the landing,
    // and may refuse it by then.
    const std::optional<MagicWandTarget> target = mTable.FindMagicWandCard();
    if (!target) {
        failcallback();
        done();
        return;
    }
    UICard* card = CardById(target->mCardId);
    engine::Node* button = mHost ? mHost->MagicWandButton() : nullptr;
    if (!card || !button) {
        done();
        return;
    }
    // The mask stays on from launch until the model refuses the move or the card lands, and both
    // ends turn it off. If the table is cleared in between, the next deal's timer does so.
    if (mHost) mHost->SetMaskState(true);
    const int cardId = target->mCardId;
    AnimationMagicWand* rocket = AnimationMagicWand::Create(button);
    // The card is on its way from the rocket's launch: a cleared table forgets the whole step.
    engine::Callback<> land = mFlights.Start({}, {card}, [this, cardId, done] {
        // The table may have changed under the rocket: the model checks the card again.
        TableChange change = mTable.MagicWandCard(cardId);
        UICard* moved = CardById(cardId);
        if (change.mKind != ChangeKind::MagicWand || !moved) {
            if (mHost) mHost->SetMaskState(false);
            done();
            return;
        }
        SyncFromModel();
        UISlot* source = GetSlotByUC(change.mFrom);
        UISlot* to = GetSlotByUC(change.mTo);
        if (mHost) mHost->SetUndoBtnCanClick(false);
        // The flip and the flight are the card's own steps.
        moved->MagicWand([this, moved, source, to, change, done] {
            engine::Callback<> landed =
                mFlights.Start({to->mId}, {moved}, [this, moved, source, to, change, done] {
                    sound::Speaker::Instance().PlayCardBacksite();
                    to->PlayParticle(moved->mSuit);
                    to->SetRefresh();
                    source->RecordOpenCard();
                    // The wand does not pass through Apply, so the landing makes the host calls of
                    // AfterChange here. The win check thus waits until the card has arrived.
                    if (mHost) {
                        mHost->RefreshCounters();
                        mHost->SetMaskState(false);
                    }
                    // A use is taken only here, so a try that finds no card or is refused by the
                    // model costs nothing.
                    DataUser::Instance().DecreaseMagicTime(1);
                    if (mHost) {
                        mHost->CheckForAutoPlay();
                        if (change.mWon) mHost->CheckAndShowWin();
                    }
                    done();
                });
            moved->Move(to->GetPosition(), 0.2, 0.1, landed, [source, moved] {
                source->SetRefresh();
                moved->SetToLast();
            });
        });
    });
    // Without a rocket the landing runs at once, so the card still gets its move.
    if (!rocket) {
        land();
        return;
    }
    rocket->Fly(card->GetNode()->Position(), land);
}

void Board::SaveCardList(GamePlayingState& record) const {
    mTable.SaveCardList(record);
}

}  // namespace game
