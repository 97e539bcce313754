// Adds games (from the catalogue or by name) or edits one.

import { useState } from "react";
import { apiRequest } from "@/data/apiRequest";
import { queryClient } from "@/data/queryClient";
import type { Game } from "@/data/records";
import { markStale, staleAfter } from "@/data/staleAfterWrite";
import { FormDialog } from "@/ui/form-dialog";
import { Input } from "@/ui/input";
import { Label } from "@/ui/label";
import { GAME_CATALOG, GAME_CATEGORIES, normalizeGameCategory } from "./profileCatalog";
import { gamesToAdd } from "./profileContent";
import { useContentSave } from "./useContentSave";

export function refreshGames() {
  return markStale(queryClient, staleAfter.gameWrite);
}

export interface GameDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  editing: Game | null;
  games: readonly Game[];
}

export function GameDialog(props: GameDialogProps) {
  // Mounted only while open, so every opening starts from the game edited.
  return props.open ? <GameForm {...props} /> : null;
}

const chip = (on: boolean) =>
  `rounded-full border px-3 py-1 text-xs ${on ? "border-primary bg-primary text-primary-foreground" : "border-border"}`;

function GameForm({ onOpenChange, editing, games }: GameDialogProps) {
  const startCategory = editing ? normalizeGameCategory(editing.category) : "PC";
  const [name, setName] = useState(editing?.name ?? "");
  const [editCategory, setEditCategory] = useState(startCategory);
  const [categories, setCategories] = useState<string[]>([startCategory]);
  const [names, setNames] = useState<Set<string>>(() => new Set());
  const { saving, save: runSave } = useContentSave(onOpenChange);

  const pickCatalogue = (gameName: string, category: string) => {
    setNames((current) => {
      const next = new Set(current);
      if (next.has(gameName)) next.delete(gameName);
      else next.add(gameName);
      return next;
    });
    setName(gameName);
    setEditCategory(category);
    setCategories((current) => (current.includes(category) ? current : [...current, category]));
  };

  const toggleCategory = (category: string) => {
    if (editing) {
      setEditCategory(category);
      setCategories([category]);
      return;
    }
    setCategories((current) =>
      current.includes(category) ? current.filter((c) => c !== category) : [...current, category],
    );
  };

  const save = () =>
    runSave({
      write: async () => {
        if (editing) {
          await apiRequest("PATCH", `/api/games/${editing.id}`, {
            name: name.trim() || "Custom Game",
            category: editCategory,
            description: "",
          });
        } else {
          for (const game of gamesToAdd(names, name, categories, games)) {
            await apiRequest("POST", "/api/games", game);
          }
        }
      },
      refresh: refreshGames,
      fallback: "Failed to save game",
    });

  return (
    <FormDialog
      open
      onOpenChange={onOpenChange}
      title={editing ? "Edit Game" : "Add New Game"}
      description="Games appear in the Games Available pill section."
      testId="dialog-game"
      className="max-h-[90vh] overflow-y-auto"
      submitLabel={editing ? "Update" : "Add"}
      pendingLabel="Saving..."
      pending={saving}
      disabled={categories.length === 0}
      onSubmit={() => void save()}
      submitTestId="button-save-game"
    >
      <Label>Fast Select Game</Label>
      <div className="max-h-48 space-y-2 overflow-y-auto rounded-md border p-2">
        {GAME_CATEGORIES.map((category) => {
          const rows = GAME_CATALOG.filter((row) => row.category === category);
          if (rows.length === 0) return null;
          return (
            <div key={category}>
              <div className="mb-1 text-xs font-semibold text-muted-foreground">{category}</div>
              <div className="flex flex-wrap gap-1">
                {rows.map((row, index) => (
                  <button
                    key={`${row.name}-${index}`}
                    type="button"
                    className={chip(names.has(row.name))}
                    aria-pressed={names.has(row.name)}
                    onClick={() => pickCatalogue(row.name, row.category)}
                  >
                    {row.name}
                  </button>
                ))}
              </div>
            </div>
          );
        })}
      </div>
      <div className="space-y-1">
        <Label htmlFor="game-name">
          Game Name <span className="text-xs text-muted-foreground">(optional)</span>
        </Label>
        <Input
          id="game-name"
          data-testid="input-game-name"
          placeholder="e.g. Valorant"
          value={name}
          onChange={(e) => setName(e.target.value)}
        />
      </div>
      <div className="space-y-1">
        <Label>
          Categories <span className="text-destructive">*</span>
        </Label>
        <div className="flex flex-wrap gap-1">
          {GAME_CATEGORIES.map((category) => (
            <button
              key={category}
              type="button"
              className={chip(categories.includes(category))}
              aria-pressed={categories.includes(category)}
              data-testid={`chip-game-category-${category}`}
              onClick={() => toggleCategory(category)}
            >
              {category}
            </button>
          ))}
        </div>
        <p className="text-xs text-muted-foreground">
          {editing ? "One category for an existing game" : "Select one or more"}
        </p>
        {!editing && categories.length === 0 && (
          <p className="text-xs text-destructive">Select at least one category.</p>
        )}
      </div>
    </FormDialog>
  );
}
