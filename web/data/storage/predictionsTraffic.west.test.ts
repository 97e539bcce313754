import { describe, expect, it } from "vitest";
import { computeTrafficPredictions } from "./predictionsTraffic";

const now = new Date("2025-03-01T12:00:00.000Z");

describe("computeTrafficPredictions", () => {
  it("predicts nothing from an empty history", () => {
    const result = computeTrafficPredictions([], now);
    expect(result.predictions).toHaveLength(24);
    expect(
      result.predictions.every((p) => p.predictedVisitors === 0 && p.confidence === "low"),
    ).toBe(true);
    expect(result.summary).toEqual({
      peakHour: "00:00",
      peakVisitors: 0,
      totalPredictedVisitors: 0,
      averageVisitors: 0,
      insights: ["No completed or active sessions are available yet"],
    });
    expect(result.generatedAt).toBe("2025-03-01T12:00:00.000Z");
  });

  it("counts every copy by local start hour and takes the earliest peak", () => {
    const at = (hour: number, status = "completed") => ({
      status,
      startTime: new Date(2025, 0, 3, hour, 15),
    });
    const result = computeTrafficPredictions(
      [at(9), at(9), at(18), at(18), at(23), at(7, "upcoming"), at(7, "cancelled")],
      now,
    );
    const byHour = Object.fromEntries(result.predictions.map((p) => [p.hour, p.predictedVisitors]));
    expect(byHour).toMatchObject({ "09:00": 2, "18:00": 2, "23:00": 1, "07:00": 0 });
    expect(result.predictions.map((p) => p.hour)).toContain("00:00");
    expect(result.predictions.map((p) => p.hour)).not.toContain("24:00");
    expect(result.predictions[0]!.confidence).toBe("high");
    expect(result.summary).toMatchObject({
      peakHour: "09:00",
      peakVisitors: 2,
      totalPredictedVisitors: 5,
      averageVisitors: 0,
      insights: ["Based on persisted booking history"],
    });
  });
});
