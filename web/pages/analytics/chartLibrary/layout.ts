// The chart library's store and its layout readings.
export { useChartWidth } from "recharts";
