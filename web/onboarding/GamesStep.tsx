// The games step: game categories, preset games chosen by name, and games
// typed by the owner.

import { Plus } from "lucide-react";
import { mergeClassNames } from "@/ui/merge-class-names";
import {
  defaultCustomCategory,
  shownGameCategories,
  toggleGameCategory,
  togglePresetGame,
} from "./categorySetupEdits";
import { presetGames } from "./setupCatalog";
import { ChoiceTile, WizardField } from "./wizardParts";
import type { WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

export interface GamesStepProps {
  state: WizardState;
  onChange: (patch: Partial<WizardState>) => void;
}

const idOf = (text: string) => text.toLowerCase().replace(/[^a-z0-9]+/g, "-");

export function GamesStep({ state, onChange }: GamesStepProps) {
  const shown = shownGameCategories(state);
  const withPresets = shown.filter((category) => presetGames.some((g) => g.category === category));
  const setCustom = (index: number, patch: Partial<WizardState["customGames"][number]>) =>
    onChange({
      customGames: state.customGames.map((game, i) => (i === index ? { ...game, ...patch } : game)),
    });

  return (
    <div className="space-y-6">
      <section className="space-y-3">
        <div className="flex flex-wrap items-baseline justify-between gap-2">
          <h3 className="text-sm font-semibold">Game categories</h3>
          <span className={wz.hint}>
            Based on:{" "}
            {state.selectedCafeCategories.length > 0
              ? state.selectedCafeCategories.join(", ")
              : "Choose café types first"}
          </span>
        </div>
        {shown.length === 0 ? (
          <p className={wz.muted}>
            No café types selected. Go back and choose the gaming types you offer.
          </p>
        ) : (
          <div className="flex flex-wrap gap-2">
            {shown.map((category) => (
              <ChoiceTile
                key={category}
                testId={`chip-game-category-${idOf(category)}`}
                pressed={state.selectedGameCategories.includes(category)}
                onPress={() => onChange(toggleGameCategory(state, category))}
              >
                {category}
              </ChoiceTile>
            ))}
          </div>
        )}
      </section>

      <section className="space-y-3">
        <div className="flex items-baseline justify-between">
          <h3 className="text-sm font-semibold">Preset games</h3>
          <span className={wz.hint}>{state.selectedGamePresets.length} selected</span>
        </div>
        <div
          className={mergeClassNames(
            wz.panel,
            "max-h-[18rem] space-y-4 overflow-y-auto bg-[#0A0A0F]/40 p-3",
          )}
        >
          {withPresets.map((category) => (
            <div key={category} className="space-y-2">
              <p className={wz.eyebrow}>{category}</p>
              <div className="flex flex-wrap gap-2">
                {presetGames
                  .filter((game) => game.category === category)
                  .map((game) => (
                    <ChoiceTile
                      key={game.name}
                      testId={`chip-preset-${idOf(category)}-${idOf(game.name)}`}
                      pressed={state.selectedGamePresets.includes(game.name)}
                      onPress={() => onChange(togglePresetGame(state, game.name, category))}
                      className="flex-col items-start gap-0.5 text-left"
                    >
                      <span>{game.name}</span>
                      <span className={mergeClassNames("text-xs", wz.faint)}>
                        {game.description}
                      </span>
                    </ChoiceTile>
                  ))}
              </div>
            </div>
          ))}
        </div>
      </section>

      <section className="space-y-3">
        <div className="flex flex-wrap items-center justify-between gap-2">
          <div>
            <h3 className="text-sm font-semibold">Add your own games</h3>
            <p className={wz.hint}>
              Optional - add one or more games that are not in the preset list.
            </p>
          </div>
          <button
            type="button"
            data-testid="button-add-custom-game"
            className={mergeClassNames(wz.secondary, "h-9 text-xs")}
            onClick={() =>
              onChange({
                customGames: [
                  ...state.customGames,
                  { name: "", category: defaultCustomCategory(state) },
                ],
              })
            }
          >
            <Plus className="size-3.5" aria-hidden />
            Add game
          </button>
        </div>
        {state.customGames.length === 0 ? (
          <p className={wz.muted}>No manual games added. You can skip this section.</p>
        ) : (
          state.customGames.map((game, index) => (
            <div key={index} className={mergeClassNames(wz.panel, "space-y-3 bg-[#0A0A0F]/40 p-3")}>
              <div className="flex items-center justify-between">
                <p className="text-sm font-medium">Custom game {index + 1}</p>
                <button
                  type="button"
                  className={mergeClassNames(wz.secondary, "h-8 px-3 text-xs")}
                  onClick={() =>
                    onChange({ customGames: state.customGames.filter((_, i) => i !== index) })
                  }
                >
                  Remove
                </button>
              </div>
              <WizardField label="Game name" htmlFor={`custom-game-${index}`}>
                <input
                  id={`custom-game-${index}`}
                  data-testid={`input-custom-game-${index}`}
                  className={wz.field}
                  placeholder="e.g. Street Fighter 6"
                  value={game.name}
                  onChange={(e) => setCustom(index, { name: e.target.value })}
                />
              </WizardField>
              <div className="space-y-1.5">
                <p className={wz.label}>Game category</p>
                <div className="flex flex-wrap gap-2">
                  {shown.map((category) => (
                    <ChoiceTile
                      key={category}
                      pressed={game.category === category}
                      onPress={() => setCustom(index, { category })}
                    >
                      {category}
                    </ChoiceTile>
                  ))}
                </div>
              </div>
            </div>
          ))
        )}
      </section>
    </div>
  );
}
