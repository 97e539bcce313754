import { describe, expect, it } from "vitest";
import { assessSeatRisk } from "./maintenanceScore";

describe("assessSeatRisk", () => {
  it.each([
    // hours, sessions, issues, days, score, risk, days until
    [0, 0, 0, null, 5, "low", 60],
    [200, 50, 1, 30, 4, "low", 60],
    [210, 60, 2, null, 8, "medium", 21],
    [201, 51, 2, 31, 8, "medium", 21],
    [501, 101, 4, 61, 12, "high", 7],
    [600, 120, 0, 0, 8, "medium", 21],
    [600, 120, 2, 0, 9, "medium", 21],
    [600, 120, 2, 31, 10, "high", 7],
  ] as const)(
    "%dh, %d sessions, %d issues, %s days scores %d (%s)",
    (usageHours, sessions, issues, daysSinceMaintenance, score, riskLevel, days) => {
      const risk = assessSeatRisk({ usageHours, sessions, issues, daysSinceMaintenance });
      expect([risk.score, risk.riskLevel, risk.estimatedDaysUntilMaintenance]).toEqual([
        score,
        riskLevel,
        days,
      ]);
    },
  );

  it.each([
    [
      { usageHours: 501.4, sessions: 101, issues: 4, daysSinceMaintenance: 61 },
      "Schedule immediate maintenance check.",
      "High usage (501h) with 4 reported issues. Last serviced 61 days ago.",
    ],
    [
      { usageHours: 700, sessions: 200, issues: 5, daysSinceMaintenance: null },
      "Schedule immediate maintenance check.",
      "High usage (700h) with 5 reported issues. No maintenance history.",
    ],
    [
      { usageHours: 700, sessions: 200, issues: 5, daysSinceMaintenance: 0 },
      "Schedule immediate maintenance check.",
      "High usage (700h) with 5 reported issues. Last serviced 0 days ago.",
    ],
    [
      { usageHours: 209.6, sessions: 60, issues: 2, daysSinceMaintenance: null },
      "Plan maintenance within next 2-4 weeks.",
      "Moderate usage (210h) with 60 sessions. Consider preventive maintenance.",
    ],
    [
      { usageHours: 3.2, sessions: 2, issues: 0, daysSinceMaintenance: null },
      "Continue regular monitoring.",
      "Normal usage (3h). Device health appears stable.",
    ],
  ])("explains %j", (signals, action, reasoning) => {
    const risk = assessSeatRisk(signals);
    expect(risk.recommendedAction).toBe(action);
    expect(risk.reasoning).toBe(reasoning);
  });
});
