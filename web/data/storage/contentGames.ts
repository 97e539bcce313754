// The games listed on the café's public pages (table games).

import { getDatabase } from "../database";
import { buildUpdateById, GAME_FIELDS } from "../fieldColumns";
import { generateId } from "../generateId";
import { mapGameRow } from "../mappers";
import type { Game } from "../records";

export interface NewGame {
  name: string;
  description?: string | null;
  imageUrl?: string | null;
  category: string;
}

export async function getAllGames(): Promise<Game[]> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM games ORDER BY name");
  return rows.map((row) => mapGameRow(row)!);
}

async function getGameById(id: string): Promise<Game | null> {
  const db = await getDatabase();
  const rows = await db.select("SELECT * FROM games WHERE id = $1", [id]);
  return mapGameRow(rows[0]);
}

export async function createGame(game: NewGame): Promise<Game> {
  const created: Game = {
    id: generateId(),
    name: game.name,
    description: game.description ?? null,
    imageUrl: game.imageUrl ?? null,
    category: game.category,
  };
  const db = await getDatabase();
  await db.execute(
    "INSERT INTO games (id, name, description, image_url, category) VALUES ($1, $2, $3, $4, $5)",
    [
      created.id,
      created.name ?? null,
      created.description,
      created.imageUrl,
      created.category ?? null,
    ],
  );
  return created;
}

export async function updateGame(
  id: string,
  patch: Partial<Omit<Game, "id">>,
): Promise<Game | null> {
  const update = buildUpdateById("games", GAME_FIELDS, id, patch);
  if (update) await (await getDatabase()).execute(update.sql, update.values);
  return getGameById(id);
}

export async function deleteGame(id: string): Promise<void> {
  const db = await getDatabase();
  await db.execute("DELETE FROM games WHERE id = $1", [id]);
}

export const gameStorage = { getAllGames, createGame, updateGame, deleteGame };
