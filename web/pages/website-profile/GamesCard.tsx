// The games the café has installed, grouped by category.

import { Pencil, Trash2 } from "lucide-react";
import type { Game } from "@/data/records";
import { Badge } from "@/ui/badge";
import { Card, CardContent } from "@/ui/card";
import { ContentCardHeader } from "./ContentCardHeader";
import { deleteProfileContent } from "./deleteProfileContent";
import { EmptyContentNote } from "./EmptyContentNote";
import { GameDialog, refreshGames } from "./GameDialog";
import { gamesByCategory } from "./profileContent";
import { useEditDialog } from "./useEditDialog";

export function GamesCard({ games, isAdmin }: { games: readonly Game[]; isAdmin: boolean }) {
  const dialog = useEditDialog<Game>();
  return (
    <>
      <Card>
        <ContentCardHeader
          title="Games Available"
          description="List of games players can enjoy at your cafe."
          addLabel="Add Game"
          addTestId="button-add-game"
          addDisabled={!isAdmin}
          onAdd={() => dialog.show(null)}
        />
        <CardContent className="space-y-4">
          {games.length === 0 ? (
            <EmptyContentNote
              title="No games added yet"
              hint="Add popular titles that you have installed!"
            />
          ) : (
            gamesByCategory(games).map((group) => (
              <div
                key={group.category}
                className="space-y-2"
                data-testid={`games-group-${group.category}`}
              >
                <Badge variant="secondary">
                  {group.category} ({group.games.length} games)
                </Badge>
                <div className="flex flex-wrap gap-2">
                  {group.games.map((game) => (
                    <span
                      key={game.id}
                      className="inline-flex items-center gap-1 rounded-full border px-3 py-1 text-sm"
                      data-testid={`game-pill-${game.id}`}
                    >
                      {game.name}
                      <button
                        type="button"
                        disabled={!isAdmin}
                        aria-label={`Edit ${game.name}`}
                        onClick={() => dialog.show(game)}
                      >
                        <Pencil className="h-3 w-3" aria-hidden="true" />
                      </button>
                      <button
                        type="button"
                        disabled={!isAdmin}
                        aria-label={`Delete ${game.name}`}
                        onClick={() =>
                          void deleteProfileContent(
                            `/api/games/${game.id}`,
                            refreshGames,
                            "Game removed.",
                          )
                        }
                      >
                        <Trash2 className="h-3 w-3" aria-hidden="true" />
                      </button>
                    </span>
                  ))}
                </div>
              </div>
            ))
          )}
        </CardContent>
      </Card>
      <GameDialog
        open={dialog.open}
        editing={dialog.editing}
        games={games}
        onOpenChange={dialog.onOpenChange}
      />
    </>
  );
}
