import { beforeEach, describe, expect, it } from "vitest";
import { useDriverDatabase as openSuiteDatabase } from "../testing/driverDatabase";
import {
  createFacility,
  deleteFacility,
  getAllFacilities,
  updateFacility,
} from "./contentFacilities";
import { createGame, deleteGame, getAllGames, updateGame } from "./contentGames";

const db = openSuiteDatabase();

describe("website content", () => {
  beforeEach(() => db.clear("facilities", "games"));

  it("keeps facilities by name and patches them", async () => {
    const wifi = await createFacility({ name: "Wi-Fi", description: "Fast", icon: "wifi" });
    await createFacility({ name: "AC", description: "Cool", icon: "snowflake" });
    expect((await getAllFacilities()).map((f) => f.name)).toEqual(["AC", "Wi-Fi"]);
    expect(await updateFacility(wifi.id, { description: "Gigabit" })).toMatchObject({
      name: "Wi-Fi",
      description: "Gigabit",
    });
    await expect(updateFacility(wifi.id, { colour: "red" } as never)).rejects.toThrow(
      "unknown field",
    );
    await deleteFacility(wifi.id);
    expect((await getAllFacilities()).map((f) => f.name)).toEqual(["AC"]);
  });

  it("keeps games by name with optional fields empty", async () => {
    const game = await createGame({ name: "Valorant", category: "PC" });
    expect(game).toMatchObject({ description: null, imageUrl: null });
    await createGame({ name: "Apex", category: "PC", imageUrl: "apex.png" });
    expect((await getAllGames()).map((g) => g.name)).toEqual(["Apex", "Valorant"]);
    expect(await updateGame(game.id, { imageUrl: "v.png" })).toMatchObject({ imageUrl: "v.png" });
    await deleteGame(game.id);
    expect(await getAllGames()).toHaveLength(1);
  });
});
