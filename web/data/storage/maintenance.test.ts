import { beforeEach, describe, expect, it } from "vitest";
import {
  installHostBridge,
  useDriverDatabase as openSuiteDatabase,
} from "../testing/driverDatabase";
import { insertHistoryRow } from "./historyFixtures";
import {
  getAllDeviceMaintenance,
  getDeviceMaintenanceBySeat,
  recordMaintenanceCompleted,
  reportDeviceIssue,
  updateDeviceMaintenanceStatus,
  upsertDeviceMaintenance,
} from "./maintenance";
import { getMaintenancePredictions, getTrafficPredictions } from "./predictions";

const db = openSuiteDatabase();

beforeEach(() => db.clear("device_maintenance", "device_configs", "booking_history"));

describe("maintenance records", () => {
  it("flags a seat on each report and counts the issues", async () => {
    const first = await reportDeviceIssue("PC", "PC-3", "repair");
    expect(first).toEqual({
      success: true,
      category: "PC",
      seatName: "PC-3",
      issueType: "repair",
      aiSuggestion: "Repair issue logged. Consider scheduling a technician visit soon.",
    });
    expect(await getDeviceMaintenanceBySeat("PC", "PC-3")).toMatchObject({
      status: "needs_repair",
      issuesReported: 1,
    });
    const second = await reportDeviceIssue("PC", "PC-3", "glitch");
    expect(second.aiSuggestion).toBe(
      "Glitch reported. Try restarting the device. If issue persists, schedule maintenance.",
    );
    expect(await getDeviceMaintenanceBySeat("PC", "PC-3")).toMatchObject({
      status: "has_glitch",
      issuesReported: 2,
    });
    const odd = await reportDeviceIssue("PS5", "PS5-1", "smoke");
    expect(odd.aiSuggestion).toBe(
      "Issue has been recorded. The device will be flagged for attention.",
    );
    expect((await getDeviceMaintenanceBySeat("PS5", "PS5-1"))?.status).toBe("has_glitch");
  });

  it("marks a seat healthy with a service date and keeps its issue count", async () => {
    await reportDeviceIssue("PC", "PC-1", "repair");
    await reportDeviceIssue("PC", "PC-1", "repair");
    const healthy = await updateDeviceMaintenanceStatus(
      "PC",
      "PC-1",
      "healthy",
      "Maintenance completed via predictions",
    );
    expect(healthy).toMatchObject({ status: "healthy", issuesReported: 2 });
    const stored = await getDeviceMaintenanceBySeat("PC", "PC-1");
    expect(stored).toMatchObject({
      status: "healthy",
      issuesReported: 2,
      maintenanceNotes: "Maintenance completed via predictions",
    });
    expect(stored?.lastMaintenanceDate).toBeInstanceOf(Date);

    const flagged = await updateDeviceMaintenanceStatus("PC", "PC-1", "needs_repair");
    expect(flagged.maintenanceNotes).toBe("Maintenance completed via predictions");
    expect((await getDeviceMaintenanceBySeat("PC", "PC-1"))?.lastMaintenanceDate).toEqual(
      stored?.lastMaintenanceDate,
    );
  });

  it("upserts by seat and completes by id", async () => {
    const created = await upsertDeviceMaintenance({ category: "PS5", seatName: "PS5-2" });
    expect(created).toMatchObject({ category: "PS5", seatName: "PS5-2" });
    await upsertDeviceMaintenance({ category: "PS5", seatName: "PS5-2", issuesReported: 3 });
    const rewritten = await upsertDeviceMaintenance({
      category: "PS5",
      seatName: "PS5-2",
      status: "has_glitch",
    });
    // A whole-record write: the left-out issue count is written as 0, and said so.
    expect(rewritten).toMatchObject({ id: created.id, status: "has_glitch", issuesReported: 0 });
    expect(await getAllDeviceMaintenance()).toMatchObject([
      { status: "has_glitch", issuesReported: 0 },
    ]);
    const done = await recordMaintenanceCompleted(created.id, "fan cleaned");
    expect(done).toMatchObject({ status: "healthy", maintenanceNotes: "fan cleaned" });
    await expect(recordMaintenanceCompleted("missing")).rejects.toThrow(
      "Maintenance record not found.",
    );
  });
});

describe("maintenance predictions", () => {
  async function configure(category: string, seats: unknown[]) {
    await db.execute(
      "INSERT INTO device_configs (id, category, count, seats) VALUES ($1, $2, $3, $4)",
      [`cfg-${category}`, category, seats.length, JSON.stringify(seats)],
    );
  }
  async function sessions(seat: string, count: number, hours: number) {
    for (let i = 0; i < count; i += 1) {
      const start = new Date(Date.UTC(2025, 0, 1) + i * 86_400_000);
      await insertHistoryRow(db, {
        seat_name: seat,
        start_time: start.toISOString(),
        end_time: new Date(start.getTime() + hours * 3_600_000).toISOString(),
      });
    }
  }

  it("scores seats from every history copy and ranks them by risk", async () => {
    await configure("PC", [
      "PC-1",
      { name: "PC-2", visible: false },
      "PC-3",
      '__specifications__:{"gpu":"RTX"}',
    ]);
    // PC-3: 51 sessions of 4.2 hours = 214.2 h, two issues, never serviced: 2+2+2+2 = 8.
    await sessions("PC-3", 50, 4.2);
    const [doubled] = await db.select("SELECT * FROM booking_history LIMIT 1");
    await db.execute(
      "INSERT INTO booking_history (id, booking_id, category, seat_number, seat_name, customer_name, " +
        "start_time, end_time, price, status, booking_type, payment_status, created_at) " +
        "VALUES ($1, $2, 'PC', 3, 'PC-3', 'Asha', $3, $4, '100', 'completed', '[]', 'paid', $3)",
      [
        "copy",
        doubled!.booking_id as string,
        doubled!.start_time as string,
        doubled!.end_time as string,
      ],
    );
    await reportDeviceIssue("PC", "PC-3", "glitch");
    await reportDeviceIssue("PC", "PC-3", "glitch");
    // PC-2: serviced today with five issues: 1+1+3+1 = 6.
    await reportDeviceIssue("PC", "PC-2", "repair");
    for (let i = 0; i < 4; i += 1) await reportDeviceIssue("PC", "PC-2", "repair");
    await updateDeviceMaintenanceStatus("PC", "PC-2", "healthy");

    const result = await getMaintenancePredictions();
    expect(result.predictions.map((p) => [p.seatName, p.riskLevel])).toEqual([
      ["PC-3", "medium"],
      ["PC-1", "low"],
      ["PC-2", "low"],
    ]);
    expect(result.predictions[0]).toMatchObject({
      estimatedDaysUntilMaintenance: 21,
      reasoning: "Moderate usage (214h) with 51 sessions. Consider preventive maintenance.",
      metrics: {
        usageHours: 214.2,
        totalSessions: 51,
        issuesReported: 2,
        daysSinceLastMaintenance: null,
      },
    });
    expect(result.predictions[2]!.metrics).toMatchObject({
      issuesReported: 5,
      daysSinceLastMaintenance: 0,
    });
    expect(result.summary).toEqual({
      highRiskDevices: 0,
      mediumRiskDevices: 1,
      lowRiskDevices: 2,
      totalDevices: 3,
      recommendedActions: ["Schedule preventive maintenance for 1 device(s)"],
    });
  });

  it("reports a high-risk seat with its last service", async () => {
    await configure("PS5", ["PS5-1"]);
    await sessions("PS5-1", 101, 5);
    await db.execute(
      "INSERT INTO device_maintenance (id, category, seat_name, last_maintenance_date, issues_reported) " +
        "VALUES ('m', 'PS5', 'PS5-1', $1, 4)",
      [new Date(Date.now() - 61.5 * 86_400_000).toISOString()],
    );
    await db.execute("UPDATE booking_history SET category = 'PS5'");
    const [prediction] = (await getMaintenancePredictions()).predictions;
    expect(prediction).toMatchObject({
      riskLevel: "high",
      recommendedAction: "Schedule immediate maintenance check.",
      estimatedDaysUntilMaintenance: 7,
      reasoning: "High usage (505h) with 4 reported issues. Last serviced 61 days ago.",
    });
    expect((await getMaintenancePredictions()).summary.recommendedActions).toEqual([
      "1 device(s) require immediate attention",
    ]);
  });

  it("sends its reads of seats, history and service records together", async () => {
    await configure("PC", ["PC-1"]);
    await sessions("PC-1", 2, 1);
    let inFlight = 0;
    let most = 0;
    installHostBridge({
      invoke: async (cmd, args) => {
        if (cmd !== "plugin:sql|select") return db.driver.invoke(cmd, args);
        inFlight += 1;
        most = Math.max(most, inFlight);
        try {
          return await db.driver.invoke(cmd, args);
        } finally {
          inFlight -= 1;
        }
      },
    });
    try {
      expect((await getMaintenancePredictions()).predictions[0]?.metrics.totalSessions).toBe(2);
    } finally {
      installHostBridge(db.driver);
    }
    // One after another, each waited on the bridge's answer to the one before.
    expect(most).toBe(3);
  });
});

describe("traffic predictions", () => {
  it("counts every copy of a session by its local start hour", async () => {
    const start = new Date(2025, 0, 3, 18, 20).toISOString();
    await insertHistoryRow(db, { booking_id: "same", start_time: start });
    await insertHistoryRow(db, { booking_id: "same", start_time: start });
    await insertHistoryRow(db, {
      start_time: new Date(2025, 0, 4, 9, 0).toISOString(),
      status: "upcoming",
    });
    const traffic = await getTrafficPredictions();
    expect(traffic.predictions.find((p) => p.hour === "18:00")?.predictedVisitors).toBe(2);
    expect(traffic.summary).toMatchObject({
      peakHour: "18:00",
      peakVisitors: 2,
      totalPredictedVisitors: 2,
    });
  });
});
